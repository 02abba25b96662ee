// Files read by name at start (the configuration, the history, the user
// commands): opened without blocking, so that a named pipe in their place
// cannot hang the start, and read only when they are regular files.
#pragma once

#include <string>

// Reads the whole file into content. Refused, with false and content empty:
// a file that cannot be opened for reading, anything but a regular file, and
// with follow_links false a symbolic link as the last component. A read error
// keeps what came before it.
bool read_regular_file(const std::string& path, bool follow_links, std::string& content);

// Like read_regular_file without following links, taking only a file of this
// user (on storage without owners, one of the folder's owner, as
// storage_owner.h says): what the application keeps for itself and reads back.
bool read_own_regular_file(const std::string& path, std::string& content);

// Whether read_regular_file would take the file.
bool is_readable_regular_file(const std::string& path, bool follow_links);

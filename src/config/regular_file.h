// Files read by name at start (the configuration, the history, the user
// commands): opened without blocking, so that a named pipe in their place
// cannot hang the start, and read only when they are regular files.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// What reading a file by name came to.
enum class File_Read {
    read,         // read to its end
    missing,      // nothing is there
    not_regular,  // something that is no regular file (or none of this user's, where asked)
    failed,       // a regular file that could not be opened or read to its end; errno says why
};

// Why a file was not read, for a message ("isn't a regular file", or "can't
// be read: " and the system's reason), taken while errno is still the read's.
std::string unread_reason(File_Read outcome);

// Reads the whole file into content. Refused, with content empty: a file that
// cannot be opened for reading, anything but a regular file, and with
// follow_links false a symbolic link as the last component. A read error
// keeps what came before it.
File_Read read_regular_file(const std::string& path, bool follow_links, std::string& content);

// Like read_regular_file, but hands the file to take a piece at a time, so
// that a huge file is never held whole.
File_Read read_regular_file_in_pieces(const std::string& path, bool follow_links,
                                      const std::function<void(const char*, size_t)>& take);

// Like read_regular_file without following links, taking only a file of this
// user (on storage without owners, one of the folder's owner, as
// storage_owner.h says): what the application keeps for itself and reads back.
File_Read read_own_regular_file(const std::string& path, std::string& content);

// Whether read_regular_file would take the file.
bool is_readable_regular_file(const std::string& path, bool follow_links);

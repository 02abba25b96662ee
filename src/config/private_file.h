// Files that hold what the owner typed (the log, the command history) are the
// owner's alone, and are never reached through a link someone else planted.
// On storage without owners (FAT) a file of the folder's owner counts as the
// owner's (see storage_owner.h).
#pragma once

#include <time.h>

#include <string>

// The folder that holds the file a path names: "." for a bare name.
std::string directory_of(const std::string& path);

// Opens the file for writing, emptied, created readable and writable by its
// owner only; a regular file of an earlier run is narrowed to that as well,
// where the storage allows it. Refused: a symbolic link as the last
// component, a regular file of another owner, anything but a regular file or,
// when devices are allowed, a character device such as /dev/null. Never
// blocks. Answers the descriptor, or -1.
int open_private_file(const std::string& path, bool devices_allowed);

// Puts content in place of the file in one step: written to a temporary file
// beside it, flushed to the storage, then renamed over it, and the folder
// flushed. On any failure the temporary file is removed and the old file
// stays as it was. A path that is not a regular file of this user (a link, a
// device, a pipe, a folder) is left alone.
bool replace_private_file(const std::string& path, const std::string& content);

// Removes the temporary files that replacing path left beside it when the
// process was killed meanwhile: regular files of this user with the
// temporary's name, last changed before the moment given. No process writes
// one that old, where only one runs at a time.
void remove_stale_temporaries(const std::string& path, const timespec& before);

// Files that hold what the owner typed (the log, the command history) are the
// owner's alone.
#pragma once

#include <string>

// Opens the file for writing, emptied, created readable and writable by its
// owner only; a regular file of an earlier run is narrowed to that as well.
// Answers the descriptor, or -1.
int open_private_file(const std::string& path);

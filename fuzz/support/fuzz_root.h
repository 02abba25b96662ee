// Each fuzzing process works in a storage root of its own: a fresh temporary
// directory, named by QUENDA_ROOT and removed when the process exits, so that
// parallel workers share no files and nothing is written outside it.
#pragma once

#include <string>

namespace fuzz {

// Makes the root on the first call; answers its path.
const std::string& enter_root();

// Writes a file below the root, creating its directories.
void write_file(const std::string& relative, const std::string& content);

// The file's content, empty when it is missing.
std::string read_file(const std::string& relative);

}  // namespace fuzz

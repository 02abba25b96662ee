// Whether two paths name the same file, so that one setting cannot be made to
// overwrite the file another one names.
#pragma once

#include <string>

// The same file when both exist (links followed), else the same normal path.
bool same_file(const std::string& first, const std::string& second);

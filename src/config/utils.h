// Free functions over the byte strings and paths the whole system handles.
#pragma once

#include <string>
#include <vector>

namespace Utils {

bool to_int(int& out, const std::string& text, int base);

// Mind the names: right_trim removes whitespace at the start of the string,
// left_trim at its end. A string of whitespace only is left unchanged.
std::string& right_trim(std::string& s);
std::string right_trim(const std::string& s);
std::string& left_trim(std::string& s);
std::string left_trim(const std::string& s);
std::string& trim(std::string& s);
std::string trim(const std::string& s);

std::vector<std::string> split_string(const std::string& text, const std::string& separators);

// The path made absolute and normal, purely by its text; empty when the
// working directory is needed and cannot be read.
std::string normal_path(const std::string& path);

// Makes the path absolute and normal and creates the directories above the
// file, each private to its owner; returns the normalised path, or an empty string on failure.
std::string prepare_file_creation(const std::string& path);

}  // namespace Utils

/*
 * Converts, trims and splits text, and makes paths absolute and normal. Both path functions take
 * the same steps: a relative path is put after the working directory, split at slashes, and
 * cleared of empty and "." components. Only then is ".." resolved, because that step takes
 * whatever stands just before a ".." for its parent.
 */
#include "config/utils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Utils {

namespace {

const char* const whitespace_at_start = " \t\n\r";
const char* const whitespace_at_end = " \t\r\n";
const size_t cwd_buffer_step = 1024;
const mode_t private_directory_mode = 0700;

// Empty when the working directory cannot be read.
std::string working_directory() {
    std::string buffer(cwd_buffer_step, '\0');
    // ERANGE means the buffer is too short for the path, so it grows by a step and the call is
    // repeated; any other error gives up.
    while (getcwd(&buffer[0], buffer.size()) == nullptr) {
        if (errno != ERANGE) return std::string();
        buffer.resize(buffer.size() + cwd_buffer_step);
    }
    buffer.resize(buffer.find('\0'));
    return buffer;
}

void drop_empty_and_current(std::vector<std::string>& components) {
    std::vector<std::string> kept;
    for (auto& component : components) {
        if (!component.empty() && component != ".") kept.push_back(std::move(component));
    }
    components.swap(kept);
}

// Everything before i is already free of "..", so a ".." at i cancels the component before it.
// With a, .., .., b the first pair goes and i falls back to 0, where the leftover ".." is dropped,
// as nothing lies above the root; b remains.
void resolve_parents(std::vector<std::string>& components) {
    size_t i = 0;
    while (i < components.size()) {
        if (i == 0) {
            while (!components.empty() && components.front() == "..") {
                components.erase(components.begin());
            }
            i = 1;
        } else if (components[i] == "..") {
            components.erase(components.begin() + (i - 1), components.begin() + (i + 1));
            i -= 1;
        } else {
            i += 1;
        }
    }
}

// Absolute, without empty, "." or ".." components; empty when the working
// directory is needed and cannot be read.
std::vector<std::string> normal_components(const std::string& path) {
    std::string working = path;
    if (working.empty() || working[0] != '/') {
        const std::string cwd = working_directory();
        if (cwd.empty()) return {};
        working = cwd + "/" + working;
    }
    std::vector<std::string> components = split_string(working, "/");
    drop_empty_and_current(components);
    resolve_parents(components);
    return components;
}

}  // namespace

// Takes the text only if strtol uses all of it: "7f" gives 127 in base 16 and is refused in base
// 10, as is empty text. On refusal out keeps its value.
bool to_int(int& out, const std::string& text, int base) {
    if (base < 2 || base > 36) return false;
    // strtol reports overflow through errno but never clears it, so an older error would be
    // mistaken for one.
    errno = 0;
    const char* begin = text.c_str();
    char* end = nullptr;
    const long value = std::strtol(begin, &end, base);
    if (errno != 0 || value < INT_MIN || value > INT_MAX) return false;
    if (end == begin || end != begin + text.size()) return false;
    out = static_cast<int>(value);
    return true;
}

std::string& right_trim(std::string& s) {
    const size_t first = s.find_first_not_of(whitespace_at_start);
    if (first != std::string::npos) s.erase(0, first);
    return s;
}

std::string right_trim(const std::string& s) {
    std::string copy = s;
    // The copy is not const, so this picks the overload that trims in place rather than calling
    // itself.
    right_trim(copy);
    return copy;
}

std::string& left_trim(std::string& s) {
    const size_t last = s.find_last_not_of(whitespace_at_end);
    if (last != std::string::npos) s.erase(last + 1);
    return s;
}

std::string left_trim(const std::string& s) {
    std::string copy = s;
    left_trim(copy);
    return copy;
}

std::string& trim(std::string& s) {
    return left_trim(right_trim(s));
}

std::string trim(const std::string& s) {
    std::string copy = s;
    trim(copy);
    return copy;
}

std::vector<std::string> split_string(const std::string& text, const std::string& separators) {
    std::vector<std::string> fields;
    size_t start = 0;
    size_t found;
    while ((found = text.find_first_of(separators, start)) != std::string::npos) {
        fields.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    // A separator at the very end adds no empty field, while one at the start or a doubled one
    // does: "/a//b/" gives "", "a", "", "b". Empty text gives one empty field.
    if (start < text.size() || text.empty()) fields.push_back(text.substr(start));
    return fields;
}

std::string normal_path(const std::string& path) {
    std::string joined;
    for (const std::string& component : normal_components(path)) joined += "/" + component;
    return joined;
}

std::string prepare_file_creation(const std::string& path) {
    const std::vector<std::string> components = normal_components(path);
    if (components.empty()) return std::string();

    std::string prefix;
    // The last component is the file itself and is not created: for /a/b/c only /a and /a/b are
    // made, parents first, as mkdir makes one level at a time. A directory already there keeps its
    // mode.
    for (size_t i = 0; i + 1 < components.size(); ++i) {
        errno = 0;
        prefix += "/" + components[i];
        if (mkdir(prefix.c_str(), private_directory_mode) == 0) {
            // Private whatever the file-creation mask: it holds the owner's
            // files. Storage without permission bits refuses, and is used all
            // the same.
            chmod(prefix.c_str(), private_directory_mode);
        } else if (errno != EEXIST) {
            return std::string();
        }
    }
    return prefix + "/" + components.back();
}

}  // namespace Utils

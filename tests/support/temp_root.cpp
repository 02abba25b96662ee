/*
 * Gives a test its own directory and points QUENDA_ROOT at it, then puts the variable back and
 * deletes the directory on destruction. The variable belongs to the whole process, so code that
 * reads it must run while the object lives, and nested objects must end in reverse order.
 */
#include "support/temp_root.h"

#include <dirent.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

Temp_Root::Temp_Root() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "quenda-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root = pattern;
    const char* old = std::getenv("QUENDA_ROOT");
    had_previous = old != nullptr;
    // Copied before setenv, which may invalidate the pointer from getenv.
    if (old) previous = old;
    setenv("QUENDA_ROOT", root.c_str(), 1);
}

Temp_Root::~Temp_Root() {
    if (had_previous) {
        setenv("QUENDA_ROOT", previous.c_str(), 1);
    } else {
        unsetenv("QUENDA_ROOT");
    }
    // Errors are swallowed because a destructor must not throw. Owner rights come back first,
    // since a test that removed them from the root would block the deletion.
    std::error_code ignored;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root, ignored);
}

void Temp_Root::write(const std::string& relative, const std::string& content) const {
    const fs::path target = fs::path(root) / relative;
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << content;
}

std::string Temp_Root::read(const std::string& relative) const {
    std::ifstream in(fs::path(root) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// readdir64: on 32-bit ARM under qemu, ext4's 64-bit directory offsets make
// plain readdir fail with EOVERFLOW, which would read as an empty folder.
std::vector<std::string> names_in(const std::string& directory) {
    std::vector<std::string> names;
    DIR* listing = opendir(directory.c_str());
    if (!listing) return names;
    while (const dirent64* entry = readdir64(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(listing);
    return names;
}

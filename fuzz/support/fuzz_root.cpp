/*
 * Gives the fuzzers a temporary directory of their own. The first request creates it, points
 * QUENDA_ROOT at it and registers its removal at exit; later ones return the same path. The file
 * helpers go through that request too, so they work in any order.
 */
#include "support/fuzz_root.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fuzz {

namespace {

namespace fs = std::filesystem;

std::string made_root;

void remove_root() {
    // Taking an error code keeps a failed removal from throwing during exit.
    std::error_code ignored;
    fs::remove_all(made_root, ignored);
}

}  // namespace

const std::string& enter_root() {
    if (!made_root.empty()) return made_root;
    std::string pattern = (fs::temp_directory_path() / "quenda-fuzz-XXXXXX").string();
    // mkdtemp writes the real name over the X's in pattern.
    if (!mkdtemp(pattern.data())) std::abort();
    made_root = pattern;
    setenv("QUENDA_ROOT", made_root.c_str(), 1);
    // Handlers do not run after std::abort, so a failing run leaves its directory behind.
    std::atexit(remove_root);
    return made_root;
}

void write_file(const std::string& relative, const std::string& content) {
    const fs::path target = fs::path(enter_root()) / relative;
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary | std::ios::trunc) << content;
}

std::string read_file(const std::string& relative) {
    std::ifstream in(fs::path(enter_root()) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fuzz

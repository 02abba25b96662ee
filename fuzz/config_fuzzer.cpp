// The configuration parser: any file gives settings within their ranges, and
// the same file with CRLF line ends gives the same settings, the same log and
// the same files. Paths in the input cannot leave the fuzzing root: every '/'
// becomes '_', so each named file is one inside the working directory.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

#include "config/config.h"
#include "config/logger.h"
#include "support/fuzz_root.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    std::map<std::string, std::string> entries;
    std::tuple<int, int, int, int, int, int, int, int, int, int> numbers;
    std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>
        strings;
    std::map<std::string, std::string> files;  // below the run's root, the configuration aside

    bool operator==(const Outcome& other) const {
        return entries == other.entries && numbers == other.numbers && strings == other.strings &&
               files == other.files;
    }
};

void check_ranges(const Config& c) {
    const bool in_range = c.orientation >= 0 && c.orientation <= 3 && c.check_interval >= 50 &&
                          c.check_interval <= 10000 && c.font_size >= 6 && c.font_size <= 72 &&
                          c.font_step >= 1 && c.font_step <= 10 && c.line_spacing >= -c.font_size &&
                          c.line_spacing <= 100 && c.tab_width >= 2 && c.tab_width <= 8 &&
                          c.max_history >= 0 && c.max_history <= 500 && c.max_lines >= 20 &&
                          c.x_margin >= 0 && c.x_margin <= 1000 && c.y_margin >= 0 &&
                          c.y_margin <= 1000;
    if (!in_range) std::abort();
}

std::map<std::string, std::string> files_below(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), root).string();
        if (relative == "system/config/quenda.cfg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[relative] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

Outcome run(const std::string& name, const std::string& text) {
    const fs::path root = fs::path(fuzz::enter_root()) / name;
    std::error_code ignored;
    fs::remove_all(root, ignored);
    fs::create_directories(root / "system/config");
    std::ofstream(root / "system/config/quenda.cfg", std::ios::binary) << text;
    setenv("QUENDA_ROOT", root.c_str(), 1);
    // Relative paths in the file then stay inside the run's root; the fuzzer's
    // own relative paths need the old working directory back afterwards.
    const fs::path previous = fs::current_path();
    fs::current_path(root);

    Outcome outcome;
    {
        Logger logger;
        Config c(logger);
        check_ranges(c);
        outcome.entries = c.entries;
        outcome.numbers = std::make_tuple(c.orientation, c.check_interval, c.font_size, c.font_step,
                                          c.line_spacing, c.tab_width, c.max_history, c.max_lines,
                                          c.x_margin, c.y_margin);
        outcome.strings = std::make_tuple(c.font_name, c.shell, c.command_file, c.log_file,
                                          c.keyboard_file, c.user_cmd_file);
    }
    outcome.files = files_below(root);
    fs::current_path(previous);
    return outcome;
}

// Carriage returns already before a line feed are dropped, so that adding one
// before each line feed makes exactly the CRLF form of the same file.
std::string without_crlf(const std::string& text) {
    std::string plain;
    for (char c : text) {
        if (c == '\n') {
            while (!plain.empty() && plain.back() == '\r') plain.pop_back();
        }
        plain += c;
    }
    return plain;
}

std::string with_crlf(const std::string& text) {
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

// Settings that name a path hold the run's root; the two runs differ there only.
void forget_roots(Outcome& outcome, const std::string& root) {
    auto forget = [&](std::string& value) {
        if (value.compare(0, root.size(), root) == 0) value.erase(0, root.size());
    };
    std::apply([&](auto&... value) { (forget(value), ...); }, outcome.strings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::replace(text.begin(), text.end(), '/', '_');
    text = without_crlf(text);
    Outcome plain = run("lf", text);
    Outcome crlf = run("crlf", with_crlf(text));
    forget_roots(plain, fuzz::enter_root() + "/lf");
    forget_roots(crlf, fuzz::enter_root() + "/crlf");
    if (!(plain == crlf)) std::abort();
    return 0;
}

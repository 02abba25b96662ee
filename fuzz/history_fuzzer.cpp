// The command history's file: any content read with a limit gives a list that
// keeps the history's rules, and writing that list and reading it back gives
// the same list.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "config/private_file.h"
#include "config/regular_file.h"
#include "support/fuzz_root.h"
#include "term/history_format.h"

namespace {

bool is_whitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Aborts, which libFuzzer reports as a crash, as soon as one entry or the list as a whole breaks a
// rule; an empty list passes at any limit.
void check_rules(const std::vector<std::string>& history, int32_t limit) {
    if (static_cast<int32_t>(history.size()) > std::max(limit, 0)) std::abort();
    const std::set<std::string> distinct(history.begin(), history.end());
    if (distinct.size() != history.size()) std::abort();
    for (const std::string& entry : history) {
        if (entry.empty() || entry[0] == '#' || entry.find('\n') != std::string::npos ||
            entry.size() > history_format::max_command_bytes) {
            std::abort();
        }
        // An entry of nothing but whitespace may stay as it is; any other must have lost its
        // trailing whitespace, so "  " passes while "ls " aborts.
        const bool only_whitespace = std::all_of(entry.begin(), entry.end(), is_whitespace);
        if (!only_whitespace && is_whitespace(entry.back())) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string path = fuzz::enter_root() + "/quenda.cmd";
    // The first byte sets the limit, 0 to 63, so 200 gives 8; 0 demands an empty list. The
    // remaining bytes are the file's content.
    const int32_t limit = data[0] % 64;
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::vector<std::string> history;
    history_format::add_file_content(history, content, limit);
    check_rules(history, limit);

    if (!replace_private_file(path, history_format::file_content(history))) std::abort();
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || (status.st_mode & 0777) != 0600) std::abort();
    std::string written;
    if (read_regular_file(path, false, written) != File_Read::read) std::abort();
    std::vector<std::string> read_back;
    // The same limit applies again, so a list already at it must come back whole; the comparison
    // below covers order as well as content.
    history_format::add_file_content(read_back, written, limit);
    if (read_back != history) std::abort();
    return 0;
}

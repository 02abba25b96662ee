#include "config/repeat_limit.h"

namespace {

// The line with each number made '#' and each quoted value emptied.
std::string kind_of(const std::string& line) {
    std::string kind;
    bool quoted = false;
    for (char byte : line) {
        if (byte == '\'') {
            quoted = !quoted;
            kind += byte;
        } else if (!quoted && byte >= '0' && byte <= '9') {
            if (kind.empty() || kind.back() != '#') kind += '#';
        } else if (!quoted) {
            kind += byte;
        }
    }
    return kind;
}

}  // namespace

bool Repeat_Limit::admits(const std::string& line) {
    std::string kind = kind_of(line);
    // Past so many kinds, the rest count as one.
    if (counts.size() >= kinds_told_apart && counts.count(kind) == 0) kind.clear();
    Count& count = counts[kind];
    if (count.written < lines_of_a_kind) {
        ++count.written;
        return true;
    }
    ++count.left_out;
    return false;
}

std::string Repeat_Limit::report() {
    std::string lines;
    for (auto& entry : counts) {
        if (entry.second.left_out == 0) continue;
        const std::string like =
            entry.first.empty() ? std::string("of other kinds") : "like '" + entry.first + "'";
        lines += "WARN: " + std::to_string(entry.second.left_out) + " more log lines " + like +
                 " are left out\n";
        entry.second.left_out = 0;
    }
    return lines;
}

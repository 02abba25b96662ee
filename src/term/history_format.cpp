#include "term/history_format.h"

#include <algorithm>

#include "config/utils.h"

namespace history_format {

void add_command(std::vector<std::string>& history, const std::string& command, int32_t limit) {
    if (limit <= 0) return;
    const auto earlier = std::find(history.begin(), history.end(), command);
    if (earlier != history.end()) history.erase(earlier);
    while (static_cast<int32_t>(history.size()) >= limit) history.erase(history.begin());
    history.push_back(command);
}

void add_file_content(std::vector<std::string>& history, const std::string& content,
                      int32_t limit) {
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        Utils::left_trim(line);
        if (line.empty() || line[0] == '#') continue;
        add_command(history, line, limit);
    }
}

std::string file_content(const std::vector<std::string>& history) {
    std::string content;
    for (const std::string& command : history) content += command + "\n";
    return content;
}

}  // namespace history_format

// The command history: each command once, ordered by last use, kept across
// runs in a file of one command per line.
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "config/private_file.h"
#include "config/utils.h"
#include "term/term.h"

namespace {

bool write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

void Term::save_command(const std::string& command) {
    if (history_limit <= 0) return;
    const auto earlier = std::find(history.begin(), history.end(), command);
    if (earlier != history.end()) history.erase(earlier);
    while (static_cast<int32_t>(history.size()) >= history_limit) history.erase(history.begin());
    history.push_back(command);
}

std::string Term::last_command() const {
    return history.empty() ? std::string() : history.back();
}

const std::vector<std::string>& Term::command_list() const {
    return history;
}

void Term::read_cmd_file() {
    std::ifstream file(history_path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        Utils::left_trim(line);
        if (line.empty() || line[0] == '#') continue;
        save_command(line);
    }
}

void Term::write_cmd_file() const {
    const std::string path = Utils::prepare_file_creation(history_path);
    if (path.empty()) return;
    const int fd = open_private_file(path);
    if (fd < 0) return;
    for (const std::string& command : history) {
        if (!write_all(fd, command + "\n")) break;
    }
    close(fd);
}

/*
 * Walks /proc and reads the stat line of each process to collect the direct children of the
 * calling process that hold a terminal and are not zombies.
 */
#include "shell_children.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

std::set<pid_t> children_with_terminal() {
    std::set<pid_t> children;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        std::ifstream file(entry.path() / "stat");
        std::string stat;
        if (!std::getline(file, stat)) continue;
        // After the command's name, which may hold blanks: state, parent,
        // process group, session, terminal.
        const size_t name_end = stat.rfind(')');
        if (name_end == std::string::npos) continue;
        std::istringstream fields(stat.substr(name_end + 1));
        char state = 0;
        pid_t parent = 0;
        pid_t group = 0;
        pid_t session = 0;
        int terminal = 0;
        if (!(fields >> state >> parent >> group >> session >> terminal)) continue;
        // The parent test also keeps stoi() on numeric names: /proc/self has a stat line too, but
        // it describes this process, whose parent is another.
        if (parent == getpid() && terminal != 0 && state != 'Z') {
            children.insert(std::stoi(entry.path().filename().string()));
        }
    }
    return children;
}

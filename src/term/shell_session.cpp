#include "term/shell_session.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace shell_session {

namespace {

const std::chrono::milliseconds check_interval{10};
const int reap_checks = 20;

// The process group of a live process of the session, from /proc/PID/stat:
// "PID (NAME) STATE PPID PGRP SESSION ...", NAME being anything, brackets too.
// Answers 0 for a process of another session, one that is gone or a zombie.
pid_t group_in_session(const std::string& pid, pid_t session) {
    FILE* file = std::fopen(("/proc/" + pid + "/stat").c_str(), "re");
    if (!file) return 0;
    char buffer[1024];
    const size_t length = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    buffer[length] = '\0';
    const std::string stat(buffer);
    const size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) return 0;
    char state = 0;
    long parent = 0;
    long group = 0;
    long its_session = 0;
    if (std::sscanf(stat.c_str() + name_end + 1, " %c %ld %ld %ld", &state, &parent, &group,
                    &its_session) != 4) {
        return 0;
    }
    if (its_session != session || state == 'Z' || state == 'X') return 0;
    return static_cast<pid_t>(group);
}

std::set<pid_t> groups_of(pid_t session) {
    std::set<pid_t> groups;
    DIR* processes = opendir("/proc");
    if (!processes) return groups;
    while (const dirent64* entry = readdir64(processes)) {
        const std::string name = entry->d_name;
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t group = group_in_session(name, session);
        if (group > 0) groups.insert(group);
    }
    closedir(processes);
    return groups;
}

void signal_groups(const std::set<pid_t>& groups, int signal) {
    for (pid_t group : groups) kill(-group, signal);
}

void pause_briefly() {
    const auto nanoseconds = std::chrono::nanoseconds(check_interval).count();
    const timespec pause{0, static_cast<long>(nanoseconds)};
    nanosleep(&pause, nullptr);
}

}  // namespace

void hang_up(pid_t shell, std::chrono::milliseconds grace) {
    if (shell <= 0) return;
    std::set<pid_t> groups = groups_of(shell);
    signal_groups(groups, SIGHUP);
    signal_groups(groups, SIGCONT);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    for (;;) {
        waitpid(shell, nullptr, WNOHANG);
        groups = groups_of(shell);
        if (groups.empty()) return;
        if (std::chrono::steady_clock::now() >= deadline) break;
        pause_briefly();
    }
    signal_groups(groups, SIGKILL);
    // Killed, the shell is gone at once unless the kernel holds it in a call;
    // the application does not wait for that.
    for (int check = 0; check < reap_checks && waitpid(shell, nullptr, WNOHANG) == 0; ++check) {
        pause_briefly();
    }
}

}  // namespace shell_session

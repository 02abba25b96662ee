#include "term/shell_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace shell_session {

namespace {

const std::chrono::milliseconds check_interval{10};
const int reap_checks = 20;
// Far more process groups than a session on a reader holds; beyond them the
// rest are signalled at the next look.
constexpr size_t max_groups = 256;

struct Groups {
    pid_t ids[max_groups];
    size_t count = 0;

    void add(pid_t group) {
        for (size_t i = 0; i < count; ++i) {
            if (ids[i] == group) return;
        }
        if (count < max_groups) ids[count++] = group;
    }
};

// Reads a decimal number at text, moving text past it; false when none is there.
bool read_number(const char*& text, long& number) {
    while (*text == ' ') ++text;
    const bool negative = *text == '-';
    if (negative) ++text;
    if (*text < '0' || *text > '9') return false;
    number = 0;
    while (*text >= '0' && *text <= '9') number = number * 10 + (*text++ - '0');
    if (negative) number = -number;
    return true;
}

// The process group of a live process of the session, from /proc/PID/stat:
// "PID (NAME) STATE PPID PGRP SESSION ...", NAME being anything, brackets too.
// Answers 0 for a process of another session, one that is gone or a zombie.
pid_t group_in_session(const char* pid, pid_t session) {
    char path[64];
    size_t length = 0;
    for (const char* piece : {"/proc/", pid, "/stat"}) {
        for (; *piece != '\0' && length < sizeof path - 1; ++piece) path[length++] = *piece;
    }
    path[length] = '\0';
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char stat[1024];
    const ssize_t count = read(fd, stat, sizeof stat - 1);
    close(fd);
    if (count <= 0) return 0;
    stat[count] = '\0';
    const char* text = std::strrchr(stat, ')');
    if (text == nullptr || text[1] != ' ') return 0;
    const char state = text[2];
    text += 3;
    long parent = 0;
    long group = 0;
    long its_session = 0;
    if (!read_number(text, parent) || !read_number(text, group) ||
        !read_number(text, its_session)) {
        return 0;
    }
    if (its_session != session || state == 'Z' || state == 'X') return 0;
    return static_cast<pid_t>(group);
}

bool is_number(const char* name) {
    if (*name == '\0') return false;
    for (; *name != '\0'; ++name) {
        if (*name < '0' || *name > '9') return false;
    }
    return true;
}

// The listing through the system call itself: opendir allocates, which a
// forked child may not.
void groups_of(pid_t session, Groups& groups) {
    groups.count = 0;
    const int processes = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (processes < 0) return;
    alignas(dirent64) char entries[4096];
    for (;;) {
        const long length = syscall(SYS_getdents64, processes, entries, sizeof entries);
        if (length <= 0) break;
        for (long at = 0; at < length;) {
            const dirent64* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            if (!is_number(entry->d_name)) continue;
            const pid_t group = group_in_session(entry->d_name, session);
            if (group > 0) groups.add(group);
        }
    }
    close(processes);
}

void signal_groups(const Groups& groups, int signal) {
    for (size_t i = 0; i < groups.count; ++i) kill(-groups.ids[i], signal);
}

void pause_briefly() {
    const auto nanoseconds = std::chrono::nanoseconds(check_interval).count();
    const timespec pause{0, static_cast<long>(nanoseconds)};
    nanosleep(&pause, nullptr);
}

}  // namespace

void hang_up(pid_t shell, std::chrono::milliseconds grace) {
    if (shell <= 0) return;
    Groups groups;
    groups_of(shell, groups);
    signal_groups(groups, SIGHUP);
    signal_groups(groups, SIGCONT);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    for (;;) {
        waitpid(shell, nullptr, WNOHANG);
        groups_of(shell, groups);
        if (groups.count == 0) return;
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

// Who holds the shell's terminal: the shell at its prompt, or a command it runs.
#include <unistd.h>

#include "term/term.h"

namespace {

// On pipes no program can take the terminal: output shows a command at work.
constexpr std::chrono::minutes busy_after_output{1};

}  // namespace

bool Term::shell_in_foreground() const {
    if (!using_pty() || write_fd < 0 || shell_pid <= 0 || shell_ended) return true;
    // The shell leads its own session, so its process group is its process id.
    const pid_t holder = tcgetpgrp(write_fd);
    return holder < 0 || holder == shell_pid;
}

bool Term::command_running() const {
    if (shell_ended || write_fd < 0) return false;
    if (using_pty()) return !shell_in_foreground();
    return heard_from_shell && std::chrono::steady_clock::now() - last_output < busy_after_output;
}

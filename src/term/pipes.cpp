// The pipe channel, for systems that refuse this process a pseudo-terminal.
#include <fcntl.h>
#include <unistd.h>

#include <initializer_list>

#include "config/logger.h"
#include "term/child.h"
#include "term/shell_channel.h"

namespace {

void close_all(std::initializer_list<int> descriptors) {
    for (int fd : descriptors) ::close(fd);
}

}  // namespace

// The shell reads its input from input_pipe and writes both output and errors to output_pipe; this
// process keeps the opposite ends.
pid_t Shell_Channel::start_piped_shell(const std::string& shell, std::string& child_failure) {
    int output_pipe[2];
    int input_pipe[2];
    if (pipe(output_pipe) < 0) {
        log_failure("Failed to create pipe set: ");
        return -1;
    }
    if (pipe(input_pipe) < 0) {
        log_failure("Failed to create second pipe set: ");
        close_all({output_pipe[0], output_pipe[1]});
        return -1;
    }

    term_child::Plan plan(shell);
    const pid_t child = fork();
    if (child < 0) {
        log_failure("Can't fork: ");
        close_all({output_pipe[0], output_pipe[1], input_pipe[0], input_pipe[1]});
        return -1;
    }
    if (child == 0) {
        if (setsid() < 0) {
            // The child reports through the plan, as the logger's streams are not safe after the
            // fork, and leaves by _exit() so that no exit handlers of the parent run in it.
            plan.report("Failed to set process group: ");
            _exit(1);
        }
        if (dup2(input_pipe[0], 0) != 0 || dup2(output_pipe[1], 1) != 1 ||
            dup2(output_pipe[1], 2) != 2) {
            plan.report("dup2() failed: ");
            _exit(1);
        }
        // This also closes the child's copy of input_pipe[1]; were it left open, the shell would
        // never meet the end of its input.
        plan.close_other_descriptors();
        plan.exec_shell();
        // Reached only when exec_shell() has failed and reported why.
        _exit(1);
    }

    // While this process held output_pipe[1], reading would not meet the end of the output after
    // the shell is gone.
    close_all({input_pipe[0], output_pipe[1]});
    if (!shell_runs(plan, child, child_failure)) {
        close_all({output_pipe[0], input_pipe[1]});
        return -1;
    }
    // An empty pipe then gives EAGAIN, which read() takes as nothing more for now. The shell's own
    // ends are separate and stay blocking.
    const int flags = fcntl(output_pipe[0], F_GETFL);
    if (flags < 0 || fcntl(output_pipe[0], F_SETFL, flags | O_NONBLOCK) < 0) {
        log_failure("Failed to unblock read end of pipe: ");
        close_all({output_pipe[0], input_pipe[1]});
        return -1;
    }
    // A shell that stops reading would otherwise block the whole application
    // on a full pipe; what it cannot take waits in the queue instead.
    const int write_flags = fcntl(input_pipe[1], F_GETFL);
    if (write_flags < 0 || fcntl(input_pipe[1], F_SETFL, write_flags | O_NONBLOCK) < 0) {
        log_failure("Failed to unblock write end of pipe: ");
        close_all({output_pipe[0], input_pipe[1]});
        return -1;
    }
    // Stored only after every step has succeeded, so is_open() stays false on each failure above.
    read_fd = output_pipe[0];
    write_fd = input_pipe[1];
    return child;
}

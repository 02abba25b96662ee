#include "term/session_guard.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "term/child.h"
#include "term/shell_session.h"

namespace session_guard {

namespace {

// In the forked guard only calls that are safe in a signal handler: the
// terminal's other threads, if the platform has any, may hold locks.
[[noreturn]] void guard(int watched, pid_t shell, std::chrono::milliseconds grace, int limit) {
    setsid();
    term_child::close_descriptors(0, watched - 1);
    term_child::close_descriptors(watched + 1, limit - 1);
    char byte = 0;
    for (;;) {
        const ssize_t count = read(watched, &byte, 1);
        if (count == 0 || (count < 0 && errno != EINTR)) break;
    }
    shell_session::hang_up(shell, grace);
    _exit(0);
}

}  // namespace

int start(pid_t shell, std::chrono::milliseconds grace) {
    if (shell <= 0) return -1;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    const int limit = getdtablesize();
    const pid_t middle = fork();
    if (middle == 0) {
        // The guard is the middle process's child: with it gone, init reaps the guard.
        if (fork() == 0) guard(ends[0], shell, grace, limit);
        _exit(0);
    }
    close(ends[0]);
    if (middle < 0) {
        close(ends[1]);
        return -1;
    }
    while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    return ends[1];
}

}  // namespace session_guard

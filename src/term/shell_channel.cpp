#include "term/shell_channel.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iterator>
#include <ostream>

#include "config/logger.h"
#include "term/child.h"

namespace {

constexpr int read_size = 16 * 1024;
constexpr int tick_budget = 256 * 1024;

// A shell on pipes that has gone would kill the application with SIGPIPE;
// the signal is held back during the write and then discarded, so the write
// just fails with EPIPE.
ssize_t write_without_sigpipe(int fd, const char* data, size_t count) {
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    sigset_t previous_mask;
    sigprocmask(SIG_BLOCK, &pipe_signal, &previous_mask);
    sigset_t pending_before;
    sigpending(&pending_before);

    const ssize_t written = write(fd, data, count);
    const int error = errno;
    if (written < 0 && error == EPIPE && !sigismember(&pending_before, SIGPIPE)) {
        const timespec no_wait{0, 0};
        sigtimedwait(&pipe_signal, nullptr, &no_wait);
    }
    sigprocmask(SIG_SETMASK, &previous_mask, nullptr);
    errno = error;
    return written;
}

}  // namespace

Shell_Channel::Shell_Channel(Logger& logger, size_t queue_capacity)
    : logger(logger), queue(queue_capacity) {}

Shell_Channel::~Shell_Channel() {
    close_descriptors();
}

bool Shell_Channel::open() {
    const Opened_Pty pty = open_master_pty();
    if (pty.outcome == Pty_Outcome::failed) return false;
    if (pty.outcome == Pty_Outcome::refused) {
        piped = true;
        return true;
    }
    slave_path = pty.slave_name;
    read_fd = pty.master;
    write_fd = pty.master;
    return true;
}

pid_t Shell_Channel::start_shell(const std::string& shell, const Screen::Terminal& terminal,
                                 std::string& child_failure) {
    if (piped) return start_piped_shell(shell, child_failure);
    return start_on_pty(shell, terminal, child_failure);
}

void Shell_Channel::close_descriptors() {
    if (write_fd >= 0) {
        ::close(write_fd);
        if (read_fd != write_fd) ::close(read_fd);
    }
    read_fd = -1;
    write_fd = -1;
}

// Reads until the channel has nothing more for now, but no more than a
// tick's budget, so that a flood never holds up the loop; the rest waits for
// the next tick.
int Shell_Channel::read(std::string& text) {
    int total = 0;
    char buffer[read_size];
    while (total < tick_budget) {
        errno = 0;
        const ssize_t count = ::read(
            read_fd, buffer, static_cast<std::size_t>(std::min(read_size, tick_budget - total)));
        // The end of the output met after some of it leaves that output to be
        // shown: the next tick meets the end again and closes.
        if (count <= 0) return errno == EAGAIN || total > 0 ? total : -1;
        // A zero byte would end the text wherever it is drawn; only it is dropped.
        std::copy_if(buffer, buffer + count, std::back_inserter(text),
                     [](char byte) { return byte != '\0'; });
        total += static_cast<int>(count);
    }
    return total;
}

bool Shell_Channel::write(const char* data, size_t count) {
    if (count > 0) queue.add(data, count);
    if (queue.flush(write_fd, write_without_sigpipe)) return true;
    log_failure("write() to pty failed: ");
    return false;
}

pid_t Shell_Channel::start_on_pty(const std::string& shell, const Screen::Terminal& terminal,
                                  std::string& child_failure) {
    const int master = write_fd;
    read_fd = -1;
    write_fd = -1;
    if (!set_echo(master, terminal.echo)) {
        ::close(master);
        return -1;
    }

    // Held open across the fork, the slave keeps its name: were the session
    // to end before the child opens it, the name could otherwise be given to
    // another terminal, which the child would then take for its own.
    const int slave = ::open(slave_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        log_failure("open() for slave failed: ");
        ::close(master);
        return -1;
    }
    read_fd = master;
    write_fd = master;
    if (terminal.rows > 0 && terminal.cols > 0) set_window_size(terminal.rows, terminal.cols);
    term_child::Plan plan(shell);
    const pid_t child = fork();
    if (child < 0) {
        log_failure("fork() failed: ");
        ::close(slave);
        ::close(master);
        read_fd = -1;
        write_fd = -1;
        return -1;
    }
    if (child == 0) {
        ::close(master);
        setup_child(slave_path, plan);
        _exit(1);
    }
    ::close(slave);
    if (!shell_runs(plan, child, child_failure)) {
        ::close(master);
        read_fd = -1;
        write_fd = -1;
        return -1;
    }
    return child;
}

bool Shell_Channel::shell_runs(term_child::Plan& plan, pid_t child, std::string& child_failure) {
    child_failure = plan.child_failure();
    if (child_failure.empty()) return true;
    // The child ends right after its report.
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return false;
}

void Shell_Channel::set_window_size(int rows, int cols) {
    if (write_fd < 0 || !using_pty()) return;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(write_fd, TIOCSWINSZ, &size);
}

bool Shell_Channel::reading_secret() const {
    termios attributes{};
    if (write_fd < 0 || !using_pty() || tcgetattr(write_fd, &attributes) < 0) return false;
    return (attributes.c_lflag & ICANON) != 0 && (attributes.c_lflag & ECHO) == 0;
}

pid_t Shell_Channel::foreground_group() const {
    if (!is_open() || !using_pty()) return -1;
    return tcgetpgrp(write_fd);
}

void Shell_Channel::log_failure(const char* what) {
    // Taken first: writing the prefix may change errno.
    const char* reason = strerror(errno);
    logger.error() << what << reason << std::endl;
}

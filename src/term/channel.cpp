// Reading the shell's output and writing to the shell.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iterator>

#include "messages/messenger.h"
#include "term/term.h"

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

// Reads until the channel has nothing more for now, but no more than a
// tick's budget, so that a flood never holds up the loop; the rest waits for
// the next tick.
int Term::get_shell_output(std::string& text) {
    int total = 0;
    char buffer[read_size];
    while (total < tick_budget) {
        errno = 0;
        const ssize_t count = read(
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

bool Term::send(const char* data, int32_t count) {
    if (count <= 0) return true;
    if (!output_queue.fits(static_cast<size_t>(count))) {
        tell("the shell is not reading its input; this is not sent:");
        return false;
    }
    output_queue.add(data, static_cast<size_t>(count));
    if (!send_waiting_bytes()) return false;
    await_answer();
    return true;
}

bool Term::send_waiting_bytes() {
    if (output_queue.flush(write_fd, write_without_sigpipe)) return true;
    log_failure("write() to pty failed: ");
    messenger.send(message::Close{});
    return false;
}

void Term::send_control(char code) {
    send(&code, 1);
}

void Term::send_command(const std::string& command) {
    // A password typed at a prompt that does not echo is no command to keep.
    // Nor is text for a program the shell runs: a file's lines typed into vi.
    const bool secret = (echo && reading_secret()) || !shell_in_foreground();
    if (!send(command.data(), static_cast<int32_t>(command.size()))) return;
    if (secret) return;
    // The line end, a line feed, a carriage return or both, is no part of it.
    std::string line = command;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // An empty line only asks the program for a new prompt; nothing to keep.
    if (line.empty()) return;
    save_command(line);
    history_due();
}

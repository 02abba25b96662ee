// Reading the shell's output and writing to the shell.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iterator>

#include "core/messenger.h"
#include "term/term.h"

namespace {

constexpr int read_size = 1024;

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

int Term::get_shell_output(std::string& text) {
    int total = 0;
    char buffer[read_size];
    ssize_t count = 0;
    do {
        errno = 0;
        count = read(read_fd, buffer, read_size);
        if (count <= 0) return errno == EAGAIN ? total : -1;
        // A zero byte would end the text wherever it is drawn; only it is dropped.
        std::copy_if(buffer, buffer + count, std::back_inserter(text),
                     [](char byte) { return byte != '\0'; });
        total += static_cast<int>(count);
    } while (count == read_size);
    return total;
}

bool Term::send(const char* data, int32_t count) {
    while (count > 0) {
        const ssize_t written = write_without_sigpipe(write_fd, data, static_cast<size_t>(count));
        if (written < 0) {
            log_failure("write() to pty failed: ");
            messenger.send(message::Close{});
            return false;
        }
        data += written;
        count -= static_cast<int32_t>(written);
    }
    return true;
}

void Term::send_control(char code) {
    send(&code, 1);
}

void Term::send_command(const std::string& command) {
    // A password typed at a prompt that does not echo is no command to keep.
    const bool secret = emulating && reading_secret();
    if (!send(command.data(), static_cast<int32_t>(command.size()))) return;
    if (secret) return;
    save_command(command.substr(0, command.empty() ? 0 : command.size() - 1));
}

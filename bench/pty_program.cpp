/*
 * Runs a program as the child of a pseudo-terminal, types keys at it and collects what it writes.
 * The constructor forks the child and keeps the master descriptor, which sending and reading share
 * until the destructor kills the child and closes it. Reading goes through one helper that polls
 * once and reads at most one chunk, and the public readers loop over it against the steady clock.
 */
#include "pty_program.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace bench {

Text_File::Text_File() {
    // mkstemp overwrites the six X's in place, so the real path is known only after the call.
    std::string name = "/tmp/quenda-panel-bench-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd >= 0) close(fd);
    path = name;
    std::ofstream out(path);
    for (int n = 1; n <= 100; ++n) {
        out << "line " << n << " of a file that vi shows, with words to fill it\n";
    }
}

Text_File::~Text_File() {
    unlink(path.c_str());
}

Pty_Program::Pty_Program(const std::vector<std::string>& argv, int rows, int cols,
                         const std::vector<std::string>& environment) {
    // These pointers borrow the strings of argv, and execvp finds the end of the list by the null.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) throw std::runtime_error("forkpty failed");
    // Only the child comes here. putenv keeps the pointer instead of copying, which holds because
    // the caller's strings live until exec replaces the process. _exit is reached only when exec
    // fails, and skips the exit handlers inherited from the benchmark.
    if (child == 0) {
        setenv("TERM", "xterm", 1);
        for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        execvp(args[0], args.data());
        _exit(127);
    }
}

Pty_Program::~Pty_Program() {
    if (child > 0) {
        // SIGKILL cannot be caught or ignored, so the wait that reaps the child ends.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    if (master >= 0) close(master);
}

void Pty_Program::send(const std::string& keys) {
    size_t sent = 0;
    while (sent < keys.size()) {
        // write may take only part of the keys, so the loop goes on from there; an error drops the
        // rest silently.
        const ssize_t n = write(master, keys.data() + sent, keys.size() - sent);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

bool Pty_Program::read_some(std::string& into, std::chrono::milliseconds wait) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return false;
    char chunk[4096];
    const ssize_t n = read(master, chunk, sizeof chunk);
    if (n <= 0) return false;
    into.append(chunk, static_cast<size_t>(n));
    return true;
}

std::string Pty_Program::read_until(const std::string& needle, std::chrono::milliseconds deadline) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + deadline;
    std::string out;
    // The whole output is searched again after each read, so a needle split over two chunks is
    // found. A missed deadline returns what came, without a sign.
    while (out.find(needle) == std::string::npos && Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        // At least 1 ms, as a negative timeout would make poll wait without limit.
        read_some(out, std::max(left, std::chrono::milliseconds(1)));
    }
    return out;
}

std::string Pty_Program::read_until_quiet(std::chrono::milliseconds quiet,
                                          std::chrono::milliseconds deadline) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + deadline;
    std::string out;
    while (Clock::now() < end) {
        // The first byte may take all the time left; after it, a silence of quiet ends the loop.
        const auto wait =
            out.empty() ? std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now())
                        : quiet;
        if (!read_some(out, std::max(wait, std::chrono::milliseconds(1))) && !out.empty()) break;
    }
    return out;
}

std::vector<Timed_Bytes> Pty_Program::play(const std::vector<Timed_Bytes>& keys,
                                           std::chrono::milliseconds span) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto since_start = [&] {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    };
    const long end = static_cast<long>(span.count());
    std::vector<Timed_Bytes> output;
    std::size_t next_key = 0;
    while (since_start() < end) {
        // Keys must be sorted by time, since only the next one is looked at.
        if (next_key < keys.size() && since_start() >= keys[next_key].at_ms) {
            send(keys[next_key++].bytes);
            continue;
        }
        // With a key due at 500 and 200 ms gone, the read waits at most 300 ms.
        const long until = next_key < keys.size() ? keys[next_key].at_ms : end;
        std::string bytes;
        if (read_some(bytes, std::chrono::milliseconds(std::max(until - since_start(), 0L)))) {
            output.push_back(Timed_Bytes{since_start(), bytes});
        }
    }
    return output;
}

}  // namespace bench

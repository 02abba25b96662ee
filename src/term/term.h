// The shell session: the child shell on a pseudo-terminal or on pipes, the
// polling of its output, writing to it, and its command history.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "config/handling.h"
#include "screen/screen.h"
#include "term/command_history.h"
#include "term/shell_channel.h"
#include "term/standby_guard.h"

class Config;
class Logger;
class Messenger;

class Term {
public:
    // Opens the pseudo-terminal, or settles on pipes where it is refused; the
    // shell starts only with start().
    Term(Messenger& messenger, Config& config);
    ~Term();
    Term(const Term&) = delete;
    Term& operator=(const Term&) = delete;

    // Starts the shell on a terminal set up so, and reads the history.
    void start(const Screen::Terminal& terminal);
    // The platform's poll timer: the live session's next poll.
    static void static_timer_handler();
    // The user acted: a slow poll after a quiet spell gives way to the usual one
    // at once.
    void user_acted();

    // Writes what the shell takes now and keeps the rest for later ticks;
    // refuses, with a line on the screen, what would overfill the queue.
    bool send(const char* data, int32_t count);
    void send_control(char code);
    // Sends a command and keeps it in the history, unless it is a secret or for a
    // program.
    void send_command(const std::string& command);
    bool using_pty() const;
    // Tells the programs on the pseudo-terminal the size of the screen's grid.
    void set_window_size(int32_t rows, int32_t cols);
    // The shell itself holds its terminal (always so on pipes): what is
    // typed goes to it, not to a program it runs.
    bool shell_in_foreground() const;
    Command_History& history() { return command_history; }
    // Why the shell did not start, or ended with a failure right after its
    // start, as logged; empty otherwise.
    const std::string& shell_failure() const { return failure; }

    // What the tests look into: the channel and what waits to be written.
    struct Inside {
        int read_fd;
        int write_fd;
        size_t bytes_waiting;
        // A command runs in the shell's foreground: on a pseudo-terminal another
        // process group holds it; on pipes the shell printed in the last minute.
        bool command_running;
    };
    Inside inside() const {
        return Inside{channel.read_descriptor(), channel.write_descriptor(),
                      channel.bytes_waiting(), command_running()};
    }

    static Handling<Term> s_handling_term;

private:
    void timer_handler();
    bool command_running() const;
    // Shows a line of the terminal's own among the shell's output.
    void tell(const std::string& line);
    // False, after closing, on a write error.
    bool send_waiting_bytes();
    // Keeps and logs why the shell failed, after why the configured one was
    // refused.
    void note_failure(const std::string& why);
    // Whether the shell has ended (reaped here, or by the system); the first
    // time, a failure right after the start is logged.
    bool shell_has_ended();
    void note_end(int status);
    // Waits a moment for the shell whose output has ended, to learn how it ended.
    void wait_for_the_shells_end();
    void set_poll_timer(int32_t delay_ms);
    // The delay after a poll that read nothing.
    int32_t idle_delay();
    // Bytes went to the shell: it is polled again at once, and often for a
    // moment, so that its echo is read as soon as it comes.
    void await_answer();
    // A command joined the history: written a moment later, as writing
    // waits for the disk and would hold off the read of the answer.
    void history_due();
    static void static_history_timer();

    Messenger& messenger;
    int32_t interval_ms;
    int32_t poll_delay_ms;  // of the poll now pending
    int32_t quiet_ms;       // polled with nothing from the shell and no user action
    bool heard_from_shell;  // the shell has printed something since the start
    bool polling;           // false once the session has ended
    int32_t answer_polls;   // quick polls left that wait for the answer to a write
    Logger& logger;
    Shell_Channel channel;
    Command_History command_history;
    std::string shell_path;
    std::string shell_refusal;  // why the configured shell gave way to this one
    bool channel_open = false;
    // The terminal echoes and translates line ends, as a real one does.
    bool echo = false;
    std::chrono::steady_clock::time_point start_time;
    pid_t shell_pid = -1;
    int guard_fd = -1;  // held open while the terminal lives: see session_guard.h
    bool shell_ended = false;
    std::chrono::steady_clock::time_point ended_at;  // when the end was noticed
    std::chrono::steady_clock::time_point last_output;
    Standby_Guard standby;
    std::string failure;
};

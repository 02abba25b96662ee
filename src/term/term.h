// The shell session: the child shell on a pseudo-terminal or on pipes, the
// polling of its output, writing to it, and the command history.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "term/standby_guard.h"
#include "term/write_queue.h"

class Config;
class Logger;
class Messenger;
namespace term_child {
class Plan;
}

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
    pid_t start_shell(const Screen::Terminal& terminal);
    int open_master_pty(std::string& slave_name);
    // Sets the terminal's echo and line ends; false, after logging, on a failure.
    bool set_echo(int master, bool on);
    // In the child: makes the slave its terminal and runs the shell.
    void setup_child(const std::string& slave_name, const term_child::Plan& plan);
    pid_t start_piped_shell(const std::string& shell);

    int get_shell_output(std::string& text);
    void timer_handler();
    static void static_timer_handler();
    // The user acted: a slow poll after a quiet spell gives way to the usual one at once.
    void user_acted();

    // Writes what the shell takes now and keeps the rest for later ticks;
    // refuses, with a line on the screen, what would overfill the queue.
    bool send(const char* data, int32_t count);
    void send_control(char code);
    void send_command(const std::string& command);
    bool using_pty() const;
    // Tells the programs on the pseudo-terminal the size of the screen's grid.
    void set_window_size(int32_t rows, int32_t cols);
    // The terminal reads whole lines without echoing them: a password prompt.
    bool reading_secret() const;
    // The shell itself holds its terminal (always so on pipes): what is
    // typed goes to it, not to a program it runs.
    bool shell_in_foreground() const;
    // A command runs in the shell's foreground: on a pseudo-terminal another
    // process group holds it; on pipes the shell printed in the last minute.
    bool command_running() const;

    void save_command(const std::string& command);
    std::string last_command() const;
    const std::vector<std::string>& command_list() const;
    // False, after saying so in the log and on the screen, when a file is
    // there that could not be read: it is then never written.
    bool read_cmd_file();
    // False when the file could not be replaced, or is not to be; what a kill
    // left is then cleared, and the failure said once a run, in the log and
    // on the screen.
    bool write_cmd_file();
    // Why the shell did not start, or ended with a failure right after its
    // start, as logged; empty otherwise.
    const std::string& shell_failure() const { return failure; }

    size_t bytes_waiting() const { return output_queue.waiting(); }
    int read_descriptor() const { return read_fd; }
    int write_descriptor() const { return write_fd; }

    static Term* s_handling_term;
    // A command is written to the history this long after it was sent, once
    // the answer's first read and draw are done; a kill loses at most that
    // moment's commands.
    static constexpr int history_delay_ms = 20;

private:
    // Logs what failed, then the system's description of the current errno.
    void log_failure(const char* what);
    // Shows a line of the terminal's own among the shell's output.
    void tell(const std::string& line);
    // False, after closing, on a write error.
    bool send_waiting_bytes();
    // After the fork: false, with the child's report logged and the child
    // reaped, when the shell could not be run.
    bool shell_runs(term_child::Plan& plan, pid_t child);
    // Keeps and logs why the shell failed, after why the configured one was refused.
    void note_failure(const std::string& why);
    void remove_stale_history_files() const;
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
    int write_fd;
    int read_fd;
    std::vector<std::string> history;
    Logger& logger;
    int32_t history_limit;
    std::string history_path;
    Write_Queue output_queue;
    std::string shell_path;
    std::string shell_refusal;  // why the configured shell gave way to this one
    std::string slave_path;
    bool piped = false;  // the system refused a pseudo-terminal
    bool channel_open = false;
    bool history_read = false;  // only a history that was read is written back
    bool history_unsaved = false;
    bool save_failure_told = false;
    // The terminal echoes and translates line ends, as a real one does.
    bool echo = false;
    timespec started{};  // when this run began, on the clock of file times
    std::chrono::steady_clock::time_point start_time;
    pid_t shell_pid = -1;
    int guard_fd = -1;  // held open while the terminal lives: see session_guard.h
    bool shell_ended = false;
    std::chrono::steady_clock::time_point ended_at;  // when the end was noticed
    std::chrono::steady_clock::time_point last_output;
    Standby_Guard standby;
    std::string failure;
};

// The channel to the shell: a pseudo-terminal where the system allows one, a
// pair of pipes where it refuses it; the shell started on it, its output
// read, and what is written to it kept while the shell does not take it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "screen/screen.h"
#include "term/write_queue.h"

class Logger;
namespace term_child {
class Plan;
}

class Shell_Channel {
public:
    Shell_Channel(Logger& logger, size_t queue_capacity);
    ~Shell_Channel();
    Shell_Channel(const Shell_Channel&) = delete;
    Shell_Channel& operator=(const Shell_Channel&) = delete;

    // Opens the pseudo-terminal, or settles on pipes where it is refused;
    // false, after logging, when there is neither.
    bool open();
    // Starts the shell on a terminal set up so: its process id, or -1 after
    // logging; what the child reported before it could run the shell goes
    // into child_failure.
    pid_t start_shell(const std::string& shell, const Screen::Terminal& terminal,
                      std::string& child_failure);
    // The shell runs on it: its descriptors are open.
    bool is_open() const { return write_fd >= 0; }
    void close_descriptors();

    // Reads until the channel has nothing more for now, within a tick's
    // budget: the bytes read, or -1 at the end of the output.
    int read(std::string& text);
    bool fits(size_t count) const { return queue.fits(count); }
    // Writes what the shell takes now and keeps the rest for later; false,
    // after logging, on a write error. With nothing to add, writes what waits.
    bool write(const char* data = nullptr, size_t count = 0);
    size_t bytes_waiting() const { return queue.waiting(); }

    bool using_pty() const { return !piped && read_fd == write_fd; }
    // Tells the programs on the pseudo-terminal the size of the screen's grid.
    void set_window_size(int rows, int cols);
    // The terminal reads whole lines without echoing them: a password prompt.
    bool reading_secret() const;
    // The process group that holds the pseudo-terminal; -1 on pipes or when
    // unknown.
    pid_t foreground_group() const;
    int read_descriptor() const { return read_fd; }
    int write_descriptor() const { return write_fd; }

private:
    // Where the system refuses this process a pseudo-terminal, the shell gets
    // pipes.
    enum class Pty_Outcome { opened, refused, failed };
    struct Opened_Pty {
        Pty_Outcome outcome = Pty_Outcome::failed;
        int master = -1;
        std::string slave_name;
    };
    Opened_Pty open_master_pty();
    pid_t start_on_pty(const std::string& shell, const Screen::Terminal& terminal,
                       std::string& child_failure);
    pid_t start_piped_shell(const std::string& shell, std::string& child_failure);
    // Sets the terminal's echo and line ends; false, after logging, on a failure.
    bool set_echo(int master, bool on);
    // In the child: makes the slave its terminal and runs the shell.
    void setup_child(const std::string& slave_name, const term_child::Plan& plan);
    // After the fork: false, with the child's report kept and the child
    // reaped, when the shell could not be run.
    bool shell_runs(term_child::Plan& plan, pid_t child, std::string& child_failure);
    // Logs what failed, then the system's description of the current errno.
    void log_failure(const char* what);

    Logger& logger;
    int read_fd = -1;
    int write_fd = -1;
    std::string slave_path;
    bool piped = false;  // the system refused a pseudo-terminal
    Write_Queue queue;
};

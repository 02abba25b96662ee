#include "term/term.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "config/config.h"
#include "config/logger.h"
#include "inkview.h"
#include "messages/messenger.h"
#include "term/end_signals.h"
#include "term/session_guard.h"
#include "term/shell_session.h"

namespace {

const size_t queue_capacity = 64 * 1024;
// How long the shell's jobs have, once hung up, before they are killed.
const std::chrono::milliseconds hang_up_grace{500};
// A shell that fails this soon after its start did not get going at all.
const std::chrono::seconds early_end{1};
// The end of the output comes as the shell exits, a moment before it can be
// reaped.
const std::chrono::milliseconds reaping_wait{200};
const std::chrono::milliseconds reaping_check{5};
// How long the channel stays quiet after the shell's end before the terminal
// ends with it: what the shell wrote just before may still be on its way.
const std::chrono::milliseconds end_settle{250};

const char* const poll_timer = "quenda_timer";
// After a poll that read output, the next comes this soon, so that the shell,
// which waits while the terminal is full, is read at its own pace.
constexpr int32_t flowing_delay_ms = 1;
// After the terminal wrote to the shell, it is polled this often this many
// times, so that the echo of a key is read within a few milliseconds.
constexpr int32_t answer_delay_ms = 1;
constexpr int32_t answer_poll_count = 30;
// Until the shell first prints, for one interval after the start, the polls
// come this often, so that its prompt shows soon after the first frame.
constexpr int32_t starting_delay_ms = 10;
// After this long with nothing from the shell and nothing from the user, the
// shell is polled at most once a slow period.
constexpr int32_t quiet_spell_ms = 10000;
constexpr int32_t slow_delay_ms = 1000;

}  // namespace

Handling<Term> Term::s_handling_term;

Term::Term(Messenger& messenger, Config& config)
    : messenger(messenger),
      interval_ms(config.check_interval),
      poll_delay_ms(0),
      quiet_ms(0),
      heard_from_shell(false),
      polling(true),
      answer_polls(0),
      logger(config.logger),
      channel(config.logger, queue_capacity),
      command_history(config, [this](const std::string& line) { tell(line); }),
      shell_path(config.shell),
      shell_refusal(config.shell_refusal),
      start_time(std::chrono::steady_clock::now()),
      standby(config.keep_awake) {
    s_handling_term.take(this);
    if (!channel.open()) {
        messenger.send(message::Close{});
        return;
    }
    channel_open = true;
}

void Term::start(const Screen::Terminal& terminal) {
    if (!channel_open) return;
    echo = terminal.echo;
    // The shell inherits the environment; the application itself never reads
    // TERM.
    if (!terminal.name.empty()) setenv("TERM", terminal.name.c_str(), 1);
    std::string child_failure;
    shell_pid = channel.start_shell(shell_path, terminal, child_failure);
    if (!child_failure.empty()) note_failure(child_failure);
    if (shell_pid <= 0) {
        messenger.send(message::Close{});
        return;
    }
    guard_fd = session_guard::start(shell_pid, hang_up_grace);
    command_history.read_cmd_file();
    timer_handler();
}

Term::~Term() {
    s_handling_term.forget(this);
    if (channel.is_open()) {
        channel.close_descriptors();
        command_history.write_cmd_file();
        shell_session::hang_up(shell_pid, hang_up_grace);
    }
    // The guard, at the end of its pipe, finds the session ended already.
    if (guard_fd >= 0) close(guard_fd);
}

void Term::timer_handler() {
    if (const int signal = end_signals::requested()) {
        logger.info() << "Ending on signal " << signal << std::endl;
        polling = false;
        messenger.send(message::Close{});
        return;
    }
    if (channel.bytes_waiting() > 0 && !send_waiting_bytes()) return;
    std::string text;
    const int result = channel.read(text);
    // Before the end is noted: a shell that printed and ended did get going.
    if (result > 0) heard_from_shell = true;
    const bool ended = result >= 0 && shell_has_ended();
    // A job the shell left behind may hold the channel open: once all the
    // shell wrote is shown, the terminal ends with it, as a terminal window does.
    const bool settled = ended && std::chrono::steady_clock::now() - ended_at >= end_settle;
    if (result < 0 || (settled && result == 0)) {
        if (result < 0) wait_for_the_shells_end();
        polling = false;
        messenger.send(message::Close{});
        return;
    }
    if (!text.empty()) messenger.send(message::New_Text{text});
    if (result > 0) {
        quiet_ms = 0;
        last_output = std::chrono::steady_clock::now();
    }
    standby.update(command_running());
    if (ended && result == 0) {
        set_poll_timer(interval_ms);
        return;
    }
    set_poll_timer(result > 0 ? flowing_delay_ms : idle_delay());
}

void Term::wait_for_the_shells_end() {
    const auto deadline = std::chrono::steady_clock::now() + reaping_wait;
    while (!shell_has_ended() && std::chrono::steady_clock::now() < deadline) {
        const timespec pause{0, static_cast<long>(std::chrono::nanoseconds(reaping_check).count())};
        nanosleep(&pause, nullptr);
    }
}

bool Term::shell_has_ended() {
    if (shell_ended || shell_pid <= 0) return shell_ended;
    int status = 0;
    const pid_t reaped = waitpid(shell_pid, &status, WNOHANG);
    // ECHILD: the system reaped it, where the platform ignores SIGCHLD.
    if (reaped == 0 || (reaped < 0 && errno != ECHILD)) return false;
    shell_ended = true;
    ended_at = std::chrono::steady_clock::now();
    if (reaped == shell_pid) note_end(status);
    return true;
}

void Term::note_end(int status) {
    if (std::chrono::steady_clock::now() - start_time >= early_end) return;
    std::ostringstream reason;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        reason << "exited with status " << WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        reason << "was ended by signal " << WTERMSIG(status);
    } else if (!heard_from_shell) {
        reason << "ended without printing anything";
    } else {
        return;
    }
    note_failure("Shell '" + shell_path + "' " + reason.str() + " right after it started");
}

void Term::note_failure(const std::string& why) {
    failure = shell_refusal.empty()
                  ? why
                  : shell_refusal + "; the default '" + shell_path + "' was tried instead: " + why;
    logger.error() << failure << std::endl;
}

void Term::static_timer_handler() {
    s_handling_term.call(&Term::timer_handler);
}

void Term::set_poll_timer(int32_t delay_ms) {
    poll_delay_ms = delay_ms;
    SetWeakTimer(poll_timer, static_timer_handler, delay_ms);
}

int32_t Term::idle_delay() {
    if (answer_polls > 0) {
        --answer_polls;
        return answer_delay_ms;
    }
    if (quiet_ms < quiet_spell_ms) quiet_ms += poll_delay_ms;
    if (!heard_from_shell && quiet_ms < interval_ms) return starting_delay_ms;
    if (quiet_ms < quiet_spell_ms) return interval_ms;
    return std::max(interval_ms, slow_delay_ms);
}

void Term::user_acted() {
    quiet_ms = 0;
    if (polling && poll_delay_ms > interval_ms) set_poll_timer(interval_ms);
}

void Term::await_answer() {
    quiet_ms = 0;
    answer_polls = answer_poll_count;
    if (polling && poll_delay_ms > answer_delay_ms) set_poll_timer(answer_delay_ms);
}

bool Term::using_pty() const {
    return channel.using_pty();
}

void Term::set_window_size(int32_t rows, int32_t cols) {
    channel.set_window_size(rows, cols);
}

void Term::tell(const std::string& line) {
    // A terminal that echoes is an emulated one, where a line feed only moves
    // down.
    messenger.send(
        message::New_Text{echo ? "\r\nquenda: " + line + "\r\n" : "\nquenda: " + line + "\n"});
}

bool Term::send(const char* data, int32_t count) {
    if (count <= 0) return true;
    if (!channel.fits(static_cast<size_t>(count))) {
        tell("the shell is not reading its input; this is not sent:");
        return false;
    }
    if (!channel.write(data, static_cast<size_t>(count))) {
        messenger.send(message::Close{});
        return false;
    }
    await_answer();
    return true;
}

bool Term::send_waiting_bytes() {
    if (channel.write()) return true;
    messenger.send(message::Close{});
    return false;
}

void Term::send_control(char code) {
    send(&code, 1);
}

void Term::send_command(const std::string& command) {
    // A password typed at a prompt that does not echo is no command to keep.
    // Nor is text for a program the shell runs: a file's lines typed into vi.
    const bool secret = (echo && channel.reading_secret()) || !shell_in_foreground();
    if (!send(command.data(), static_cast<int32_t>(command.size()))) return;
    if (secret) return;
    // The line end, a line feed, a carriage return or both, is no part of it.
    std::string line = command;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // An empty line only asks the program for a new prompt; nothing to keep.
    if (line.empty()) return;
    command_history.save_command(line);
    command_history.history_due();
}

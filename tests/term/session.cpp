#include "term/session.h"

#include <dirent.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "sim.h"
#include "support/fake_messenger.h"

namespace {

constexpr auto deadline = std::chrono::seconds(10);
constexpr auto poll_pause = std::chrono::milliseconds(5);
const std::string text_record = "New_Text ";

// An unset variable and an empty one both give an empty string, and restore() unsets the variable
// in either case.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void restore(const char* name, const std::string& value) {
    if (value.empty()) {
        unsetenv(name);
    } else {
        setenv(name, value.c_str(), 1);
    }
}

}  // namespace

// HOME and TERM are saved in the initializers, before the body overwrites them.
Session::Session() : saved_home(environment("HOME")), saved_term(environment("TERM")) {
    sim::reset();
    fake::clear();
    // Interactive shells read and write files in their home: keep them here.
    const std::string home = storage.file("home");
    storage.write("home/.keep", "");
    setenv("HOME", home.c_str(), 1);
    setenv("TERM", "dumb", 1);
    settings = std::make_unique<Config>(logger);
    settings->shell = "/bin/sh";
    settings->command_file = history_file();
}

Session::~Session() {
    // The Term goes first, while the settings it was built on still exist and HOME still points
    // into the storage.
    stop();
    restore("HOME", saved_home);
    restore("TERM", saved_term);
}

// Assigning over an open Term would build the new one before destroying the old, so call stop()
// before opening again.
Term& Session::open() {
    session = std::make_unique<Term>(messenger, *settings);
    return *session;
}

Term& Session::start(const Screen::Terminal& terminal) {
    open().start(terminal);
    shell_started = true;
    return *session;
}

void Session::stop() {
    if (session && shell_started && session->using_pty() && !closed()) {
        // A child that opened the slave by name only after the master was
        // closed could take another test's terminal that reuses the name.
        wait_real([&] {
            pid_t leader = 0;
            // This succeeds once the terminal has a session leader, which means that the child has
            // opened the slave and made it its own. If that takes longer than the deadline, the
            // stop goes ahead anyway.
            return ioctl(session->read_descriptor(), TIOCGSID, &leader) == 0;
        });
    }
    session.reset();
    shell_started = false;
}

std::string Session::output() const {
    std::string text;
    for (const std::string& line : fake::sent()) {
        if (line.compare(0, text_record.size(), text_record) == 0) {
            text += line.substr(text_record.size());
        }
    }
    return text;
}

bool Session::closed() const {
    return count("Close") > 0;
}

// Counts records that are the name alone or the name followed by a blank, so "Close" would not
// match a record that merely begins with those letters.
int Session::count(const std::string& record_name) const {
    int found = 0;
    for (const std::string& line : fake::sent()) {
        if (line == record_name ||
            line.compare(0, record_name.size() + 1, record_name + " ") == 0) {
            ++found;
        }
    }
    return found;
}

std::string Session::log() const {
    return storage.read("system/share/quenda/quenda.log");
}

// The condition is tested before the clock, so one that already holds costs no tick.
bool Session::tick_until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        tick();
        std::this_thread::sleep_for(poll_pause);
    }
    return true;
}

bool Session::wait_for_output(const std::string& needle, size_t from) {
    return tick_until([&] { return output().find(needle, from) != std::string::npos; });
}

bool Session::wait_closed() {
    return tick_until([&] { return closed(); });
}

// Waits without ticking, so the simulated timers stand still and output stays unread. Tests use it
// to let the shell get ahead of the application.
bool Session::wait_real(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(poll_pause);
    }
    return true;
}

pid_t Session::shell_pid() {
    const size_t from = mark();
    term().send_command("echo pid_$$\n");
    // The digits are the shell's own; the command's echo shows "pid_$$".
    size_t found = std::string::npos;
    tick_until([&] {
        const std::string text = output();
        for (size_t at = text.find("pid_", from); at != std::string::npos;
             at = text.find("pid_", at + 1)) {
            // In the echoed "pid_$$" no digit follows the underscore, so end equals at + 4 and the
            // match is passed over. In "pid_4321" plus a line feed the digits are taken. Requiring
            // a character after them keeps a number cut off between two reads from being accepted.
            // A timeout gives 0.
            const size_t end = text.find_first_not_of("0123456789", at + 4);
            if (end != std::string::npos && end > at + 4) {
                found = at + 4;
                return true;
            }
        }
        return false;
    });
    return found == std::string::npos ? 0 : std::atoi(output().c_str() + found);
}

bool Session::wait_for_prompt() {
    const size_t from = mark();
    // The shell joins the two quoted pieces into "qp> ", while the echo of this line still has the
    // quotes between q and p. The echo thus cannot pass for the new prompt.
    term().send_command("PS1='q''p> '\n");
    return wait_for_output(prompt(), from);
}

void Session::tick() {
    const long due = sim::timer_due("quenda_timer");
    // Advances exactly to the pending timer: due at 250 with the clock at 200 gives 50. Without a
    // timer, due is negative and one check interval passes instead.
    sim::advance(due < 0 ? config().check_interval : static_cast<int>(due - sim::now_ms()));
}

int Session::bytes_pending() const {
    int pending = 0;
    if (ioctl(session->read_descriptor(), FIONREAD, &pending) < 0) return -1;
    return pending;
}

namespace {

// The fields of /proc/PID/stat after the command name: state, parent, ...
std::istringstream stat_fields(pid_t pid, std::string& name) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    // A command name may itself contain blanks and parentheses, so it runs from the first '(' to
    // the last ')'. From "12 (a) b) S 1" the name is "a) b" and the fields start at S.
    const size_t open = line.find('(');
    const size_t close = line.rfind(')');
    // A process that has gone leaves the line empty; the empty stream makes the caller's first
    // read fail.
    if (open == std::string::npos || close == std::string::npos) return std::istringstream();
    name = line.substr(open + 1, close - open - 1);
    return std::istringstream(line.substr(close + 1));
}

}  // namespace

// Finds direct children only, and returns 0 if there is none. Linux cuts the names in stat to 15
// characters, so a longer name would not match.
pid_t find_child(pid_t parent, const std::string& name) {
    DIR* proc = opendir("/proc");
    if (!proc) return 0;
    pid_t found = 0;
    while (dirent* entry = readdir(proc)) {
        // atoi gives 0 for entries that are not numbers, such as "self", and the next line skips
        // them.
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        std::string command;
        std::istringstream fields = stat_fields(pid, command);
        char state = 0;
        pid_t its_parent = 0;
        if (fields >> state >> its_parent && its_parent == parent && command == name) {
            found = pid;
            break;
        }
    }
    closedir(proc);
    return found;
}

// Gives the state letter, such as 'Z' for a process that has exited but is not yet reaped, or 0
// once it is gone.
char process_state(pid_t pid) {
    std::string command;
    std::istringstream fields = stat_fields(pid, command);
    char state = 0;
    return fields >> state ? state : 0;
}

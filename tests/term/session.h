// A shell session under test: a temporary storage root that is also the
// shell's home, a Config aimed at /bin/sh (tests may change it before start),
// the Term, and ways to wait for what the shell prints while the manual clock
// drives the polling.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "config/config.h"
#include "config/logger.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"
#include "term/term.h"

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Config& config() { return *settings; }
    const Temp_Root& root() const { return storage; }
    std::string history_file() const { return storage.file("history/quenda.cmd"); }

    Term& open();  // constructs the Term from the Config as it stands now: its channel, no shell
    // Opens the Term and starts the shell on a terminal set up so: by default without echo.
    Term& start(const Screen::Terminal& terminal = Screen::Terminal{});
    Term& term() { return *session; }
    void stop();  // destroys the Term

    // All New_Text received so far, joined; and its length, to wait past.
    std::string output() const;
    size_t mark() const { return output().size(); }
    bool closed() const;
    int count(const std::string& record_name) const;  // records of that name sent
    std::string log() const;

    // Ticks the manual clock, sleeping a little real time between ticks,
    // until done answers true or the deadline passes.
    bool tick_until(const std::function<bool()>& done);
    bool wait_for_output(const std::string& needle, size_t from = 0);
    bool wait_closed();
    // Waits in real time only, without ticking: the shell works on its own.
    static bool wait_real(const std::function<bool()>& done);

    // Sends a command that prints "pid_" and the shell's process id; answers it.
    pid_t shell_pid();
    // Sets a prompt that the command's own echo cannot show, and waits for it:
    // the shell is then waiting for a line.
    bool wait_for_prompt();
    static const char* prompt() { return "qp> "; }

    void tick();                // the clock moved to the next poll, which runs
    int bytes_pending() const;  // what the shell wrote and the Term has not read

private:
    Temp_Root storage;
    std::string saved_home;
    std::string saved_term;
    Fake_Messenger messenger;
    Logger logger;
    std::unique_ptr<Config> settings;
    std::unique_ptr<Term> session;
    bool shell_started = false;
};

// The first process whose parent is parent and whose command is name, or 0.
pid_t find_child(pid_t parent, const std::string& name);
// The state letter of a process from /proc ('S', 'T', 'Z', ...), or 0 when gone.
char process_state(pid_t pid);

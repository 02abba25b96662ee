// Runs a script's commands against the application under the wall clock.
// Input goes through the loop's queue as the reader's events; dialogs are
// answered through the test API; every command that changes something is
// followed by the turns of the loop it causes, so the next command sees the
// result, and a CloseApp is followed by the exit event at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loop.h"
#include "script.h"
#include "script_commands.h"
#include "script_input.h"

namespace sim {

class Script_Runner {
public:
    static constexpr int default_timeout_ms = 5000;

    // path names the script in messages.
    Script_Runner(Loop& loop, std::string path);

    // Runs the commands in order until one cannot be done, which is reported as
    // "PATH:LINE: reason" on standard error; answers whether all were done.
    bool run(const std::vector<Script_Command>& commands);

private:
    // The table names the handlers below.
    friend const std::vector<Command_Form>& script_commands();

    // The reason a command could not be done; none when it was.
    using Outcome = std::optional<std::string>;

    Outcome wait(const Script_Command& command);
    Outcome until(const Script_Command& command);
    Outcome set_timeout(const Script_Command& command);
    Outcome tap(const Script_Command& command);
    Outcome swipe(const Script_Command& command);
    Outcome longpress(const Script_Command& command);
    Outcome pinch(const Script_Command& command);
    Outcome key(const Script_Command& command);
    Outcome hold(const Script_Command& command);
    Outcome type(const Script_Command& command);
    Outcome erase(const Script_Command& command);
    Outcome enter(const Script_Command& command);
    Outcome cancel(const Script_Command& command);
    Outcome choose(const Script_Command& command);
    Outcome orient(const Script_Command& command);
    Outcome expect(const Script_Command& command);
    Outcome expect_not(const Script_Command& command);
    Outcome expect_keyboard(const Script_Command& command);
    Outcome expect_closed(const Script_Command& command);
    Outcome shot(const Script_Command& command);
    Outcome dump(const Script_Command& command);
    Outcome dump_menu(const Script_Command& command);
    Outcome event(const Script_Command& command);

    Outcome send(const std::vector<Input_Event>& events);
    // Whether the application is there with an open keyboard, as the keyboard's commands need.
    Outcome keyboard_ready() const;
    Outcome frame_draws(const std::string& text, bool drawn) const;

    bool app_gone() const;  // closed, or already ended
    void settle();          // runs the turns that have work now

    Loop& loop;
    std::string path;
    int timeout_ms = default_timeout_ms;
};

}  // namespace sim

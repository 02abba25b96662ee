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
    // The reason a command could not be done; none when it was.
    using Outcome = std::optional<std::string>;

    Outcome perform(const Script_Command& command);
    Outcome send(const std::vector<Input_Event>& events);
    Outcome tap(int x, int y);
    Outcome until(const std::string& text);
    Outcome expect_closed();
    Outcome keyboard_command(const std::string& word, const std::string& text);
    Outcome cancel();
    Outcome choose(const std::string& path);
    Outcome orient(int orientation);
    Outcome expect(const std::string& text, bool drawn) const;
    Outcome expect_keyboard(const std::string& text) const;
    Outcome shot(const std::string& file) const;
    Outcome dump(const std::string& file) const;
    Outcome dump_menu(const std::string& file) const;

    bool app_gone() const;  // closed, or already ended
    void settle();          // runs the turns that have work now

    Loop& loop;
    std::string path;
    int timeout_ms = default_timeout_ms;
};

}  // namespace sim

// Input replayed through the window's own event queue, so that tests drive the
// window as a person would. One command a line; '#' starts a comment line:
//   wait MS                     let MS milliseconds pass
//   until TEXT                  until a pushed frame draws a string holding TEXT (10 s at most)
//   until-line TEXT             until a pushed frame draws a string that is exactly TEXT
//   until-dialog NAME           until keyboard, menu, rotate or none is what is open
//   until-title TEXT            until the window's title holds TEXT
//   click X Y                   left button down and up at window pixel X Y
//   click-entry LABEL           a click on that entry of the open menu or a shown submenu,
//                               once there is one (10 s at most)
//   click-orientation N         a click on orientation N of the rotate box, once it is open
//   wheel N                     the mouse wheel turned N notches, away from the person when
//   positive key NAME                    a key pressed and released, by SDL's name ("Return") text
//   TEXT                   typed text shot FILE                   what the window shows, as a PNG
//   close                       the window's close button
// A command that fails prints "FILE:LINE: reason" on standard error.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "panel_view.h"

namespace sim {

class Event_Replay {
public:
    using Clock = std::chrono::steady_clock;
    enum class Progress { Going, Done, Failed };

    static constexpr std::chrono::milliseconds until_timeout{10000};

    // None with the reason in why when the file cannot be read or a line is not a command.
    static std::optional<Event_Replay> load(const std::string& path, std::string& why);

    // Does every command that can be done now.
    Progress step(Panel_View& view, Clock::time_point now);
    // When step next has something to do without input: the end of a wait or a timeout.
    std::optional<Clock::time_point> deadline() const;

private:
    struct Command {
        int line = 0;
        std::string word;
        std::string text;
        int x = 0;
        int y = 0;
    };

    // The command can be done now; the wait or condition it stands for is over.
    bool ready(const Command& command, const Panel_View& view, Clock::time_point now) const;
    bool perform(const Command& command, Panel_View& view);
    Progress fail(const Command& command, const std::string& why) const;

    std::string path;
    std::vector<Command> commands;
    size_t next = 0;
    std::optional<Clock::time_point> started;  // when the next command began waiting
};

}  // namespace sim

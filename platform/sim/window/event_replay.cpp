/*
 * Loads a script of input commands and plays it as SDL events pushed to the window's own queue.
 * Loading checks each line, so a bad one is refused before anything is played. The caller then
 * calls step repeatedly: it performs commands in order until one has to wait, and deadline tells
 * how long the caller may sleep. Conditions are read from the simulator's shared state and the
 * window's title, and the same lookups that tell whether a menu entry or orientation is there also
 * give the point to click.
 */
#include "event_replay.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "dialog_view.h"
#include "sim.h"
#include "state.h"

namespace sim {

namespace {

const std::vector<std::string> dialog_names = {"keyboard", "menu", "rotate", "none"};

// The names answered here must match dialog_names, against which load checks the argument of
// until-dialog.
std::string open_dialog_name() {
    if (keyboard_open()) return "keyboard";
    if (menu_open()) return "menu";
    if (rotate_box_open()) return "rotate";
    return "none";
}

bool read_number(std::istringstream& in, int& number) {
    return static_cast<bool>(in >> number) && number >= 0;
}

bool push(SDL_Event& event) {
    // SDL answers 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // error; only 1 counts as done.
    return SDL_PushEvent(&event) == 1;
}

bool push_click(Uint32 window, int x, int y) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.button.type = type;
        event.button.windowID = window;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        if (!push(event)) return false;
    }
    return true;
}

bool push_wheel(Uint32 window, int notches) {
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = window;
    event.wheel.y = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return push(event);
}

bool push_key(Uint32 window, SDL_Keycode key) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.key.type = type;
        event.key.windowID = window;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        if (!push(event)) return false;
    }
    return true;
}

// SDL carries text in pieces that fit its event, cut between characters.
bool push_text(Uint32 window, const std::string& text) {
    // One byte is left for the terminating zero, which the zeroed event supplies because copy
    // writes none.
    const size_t room = sizeof(SDL_TextInputEvent::text) - 1;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = std::min(start + room, text.size());
        // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut moves back to where
        // that character starts. With room for 31 bytes, 30 letters followed by a two-byte
        // character are cut at 30, and the character goes whole into the next event. Keeping end
        // above start makes each round take at least one byte, so the loop ends.
        while (end < text.size() && end > start + 1 &&
               (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        event.text.windowID = window;
        text.copy(event.text.text, end - start, start);
        if (!push(event)) return false;
        start = end;
    }
    return true;
}

// The middle of the rows of [top, bottom) for which row_at answers row.
std::optional<int> middle_of_row(int top, int bottom, int row,
                                 const std::function<int(int y)>& row_at) {
    // Each y is put to the same hit test that a caller passes in, so the point found is one that
    // test accepts. If rows 100 to 139 answer row, the result is (100 + 139) / 2 = 119.
    std::optional<int> first;
    int last = top;
    for (int y = top; y < bottom; ++y) {
        if (row_at(y) != row) continue;
        if (!first) first = y;
        last = y;
    }
    if (!first) return std::nullopt;
    return (*first + last) / 2;
}

std::optional<Panel_Point> menu_entry_point(const std::string& label) {
    const auto* menu = std::get_if<Menu_Dialog>(&state().dialog);
    if (!menu) return std::nullopt;
    const std::vector<Menu_Box> boxes = menu_boxes(*menu, panel_width(), panel_height());
    // Searches from the last box back to the first, so a label present in several boxes is found
    // in the latest one. The decrement inside the condition lets the unsigned level stop after 0
    // without wrapping round.
    for (size_t level = boxes.size(); level-- > 0;) {
        const Menu_Box& box = boxes[level];
        for (int row = 0; box.items[row].type != sim::end_of_menu; ++row) {
            // An entry without text compares as an empty label.
            if (label != (box.items[row].text ? box.items[row].text : "")) continue;
            const std::optional<int> y =
                middle_of_row(box.rect.y, box.rect.y + box.rect.h, row,
                              [&](int at) { return menu_row_at(box, at); });
            // An entry with the right label but no y that hits it is passed over, and the search
            // goes on.
            if (y) return Panel_Point{box.rect.x + box.rect.w / 2, *y};
        }
    }
    return std::nullopt;
}

std::optional<Panel_Point> orientation_point(int orientation) {
    if (!rotate_box_open()) return std::nullopt;
    const irect box = rotate_box_rect(panel_width(), panel_height());
    // The hit test is made at the middle column, the same x that is then clicked.
    const int x = box.x + box.w / 2;
    const std::optional<int> y = middle_of_row(box.y, box.y + box.h, orientation, [&](int at) {
        return rotate_choice_at(panel_width(), panel_height(), x, at);
    });
    if (!y) return std::nullopt;
    return Panel_Point{x, *y};
}

bool push_close(Uint32 window) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    return push(event);
}

}  // namespace

std::optional<Event_Replay> Event_Replay::load(const std::string& path, std::string& why) {
    std::ifstream file(path);
    if (!file) {
        why = "cannot read the replay file '" + path + "'";
        return std::nullopt;
    }
    Event_Replay replay;
    replay.path = path;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // Takes off the carriage return of a file with Windows line ends, which would otherwise
        // become part of the argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        Command command;
        command.line = number;
        const size_t space = line.find(' ', first);
        // The word ends at the first space and the rest is the argument, further spaces included.
        // For "  click 10 20" first is 2 and space is 7, giving "click" and "10 20". Without a
        // space, npos as the length takes the rest of the line.
        command.word = line.substr(first, space == std::string::npos ? space : space - first);
        command.text = space == std::string::npos ? "" : line.substr(space + 1);
        std::istringstream numbers(command.text);
        const std::string& word = command.word;
        bool valid = true;
        if (word == "wait") {
            valid = read_number(numbers, command.x);
        } else if (word == "click") {
            valid = read_number(numbers, command.x) && read_number(numbers, command.y);
        } else if (word == "wheel") {
            // The sign gives the direction, so negative numbers are allowed here; a turn of 0 is
            // refused.
            valid = static_cast<bool>(numbers >> command.x) && command.x != 0;
        } else if (word == "click-orientation") {
            valid = read_number(numbers, command.x) && command.x <= 3;
        } else if (word == "until-dialog") {
            valid = std::find(dialog_names.begin(), dialog_names.end(), command.text) !=
                    dialog_names.end();
        } else if (word == "key") {
            // Checked by the same SDL lookup that perform uses, so an unknown key name fails at
            // load and not halfway through a replay.
            valid = SDL_GetKeyFromName(command.text.c_str()) != SDLK_UNKNOWN;
        } else if (word == "until" || word == "until-line" || word == "until-title" ||
                   word == "click-entry" || word == "text" || word == "shot") {
            valid = !command.text.empty();
        } else if (word != "close") {
            valid = false;
        }
        if (!valid) {
            why = path + ":" + std::to_string(number) + ": not a replay command: " + line;
            return std::nullopt;
        }
        replay.commands.push_back(command);
    }
    return replay;
}

// Runs on through the commands until one is not ready, one fails or none is left. Input is only
// queued here, so a command that need not wait runs in the same step, before the window has taken
// that input from its queue.
Event_Replay::Progress Event_Replay::step(Panel_View& view, Clock::time_point now) {
    while (next < commands.size()) {
        const Command& command = commands[next];
        // The waiting time counts from the first step that reaches the command, not from loading,
        // and is cleared once the command is done.
        if (!started) started = now;
        if (!ready(command, view, now)) {
            const bool waits_for_time = command.word == "wait";
            // A wait ends by its own length, so one of 20000 ms is not cut off by the 10 s limit
            // on the other commands.
            if (!waits_for_time && now - *started >= until_timeout) {
                return fail(command, "timed out");
            }
            return Progress::Going;
        }
        if (!perform(command, view)) return fail(command, SDL_GetError());
        ++next;
        started.reset();
    }
    return Progress::Done;
}

std::optional<Event_Replay::Clock::time_point> Event_Replay::deadline() const {
    // There is no deadline before step has reached the command, because its waiting time has no
    // start yet.
    if (next >= commands.size() || !started) return std::nullopt;
    const Command& command = commands[next];
    if (command.word == "wait") return *started + std::chrono::milliseconds(command.x);
    return *started + until_timeout;
}

// Needs started to be set, as step does before calling. Commands without a condition are ready at
// once.
bool Event_Replay::ready(const Command& command, const Panel_View& view,
                         Clock::time_point now) const {
    if (command.word == "wait") return now - *started >= std::chrono::milliseconds(command.x);
    if (command.word == "until") {
        // Looks at the latest frame only, which is null before the first update; text drawn in an
        // earlier frame does not count.
        const Frame* frame = last_frame();
        return frame && frame->draws(command.text);
    }
    if (command.word == "until-line") {
        const Frame* frame = last_frame();
        return frame &&
               std::any_of(frame->calls.begin(), frame->calls.end(), [&](const Draw_Call& call) {
                   return call.kind == Draw_Call::Kind::String && call.text == command.text;
               });
    }
    if (command.word == "until-dialog") return open_dialog_name() == command.text;
    if (command.word == "until-title") return view.title().find(command.text) != std::string::npos;
    if (command.word == "click-entry") return menu_entry_point(command.text).has_value();
    if (command.word == "click-orientation") return orientation_point(command.x).has_value();
    return true;
}

bool Event_Replay::perform(const Command& command, Panel_View& view) {
    const Uint32 window = view.window_id();
    if (command.word == "click") return push_click(window, command.x, command.y);
    if (command.word == "click-entry" || command.word == "click-orientation") {
        const std::optional<Panel_Point> target = command.word == "click-entry"
                                                      ? menu_entry_point(command.text)
                                                      : orientation_point(command.x);
        // The target is there because step calls perform right after ready found it, with no event
        // handled in between. It is a panel point, while a click needs window coordinates.
        const Panel_Point at = view.window_point(*target);
        return push_click(window, at.x, at.y);
    }
    if (command.word == "wheel") return push_wheel(window, command.x);
    if (command.word == "key") return push_key(window, SDL_GetKeyFromName(command.text.c_str()));
    if (command.word == "text") return push_text(window, command.text);
    if (command.word == "close") return push_close(window);
    if (command.word == "shot") {
        if (view.save_png(command.text)) return true;
        // step reports SDL_GetError as the reason for a failure, so a failed write has to leave
        // its message there.
        SDL_SetError("cannot write '%s'", command.text.c_str());
        return false;
    }
    // wait and the until commands have nothing left to do once they are ready.
    return true;
}

Event_Replay::Progress Event_Replay::fail(const Command& command, const std::string& why) const {
    std::fprintf(stderr, "%s:%d: %s: %s %s\n", path.c_str(), command.line, why.c_str(),
                 command.word.c_str(), command.text.c_str());
    return Progress::Failed;
}

}  // namespace sim

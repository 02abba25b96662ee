/*
 * Runs parsed commands one after another against the event loop and stops at the first that
 * reports a reason. Gestures and keys become input events posted to the loop, while dialogs are
 * operated through their own functions; either way the loop then runs what is ready, so the next
 * command meets the result. Checks read the last pushed frame or the state of the dialogs.
 * Handlers return no value for success and a message for failure.
 */
#include "script_runner.h"

#include <cstdio>
#include <fstream>

#include "frame_dump.h"
#include "sim.h"

namespace sim {

namespace {

const char* const closed_reason = "the application has closed";

// Closing before the check matters: buffered bytes may reach the disk only then, and a failed open
// or write shows in the same flag.
bool write_file(const std::string& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    return !out.fail();
}

bool dialog_open() {
    return keyboard_open() || menu_open() || rotate_box_open();
}

// Call it only while dialog_open() holds, since the rotate box is the answer when neither of the
// others is open.
std::string open_dialog_name() {
    if (keyboard_open()) return "the keyboard";
    if (menu_open()) return "the menu";
    return "the rotate box";
}

}  // namespace

Script_Runner::Script_Runner(Loop& loop, std::string path) : loop(loop), path(std::move(path)) {}

// Work already waiting in the loop runs before the first command. Each command's form must be set,
// as its handler is called through it; a failure is printed to stderr with the script's path and
// line.
bool Script_Runner::run(const std::vector<Script_Command>& commands) {
    settle();
    for (const Script_Command& command : commands) {
        const Outcome failure = (this->*command.form->run)(command);
        if (failure) {
            std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), command.line, failure->c_str());
            return false;
        }
    }
    return true;
}

Script_Runner::Outcome Script_Runner::wait(const Script_Command& command) {
    loop.run_for(command.numbers[0]);
    return std::nullopt;
}

// Succeeds at once if the last frame already draws the text; otherwise it watches new frames until
// one does, the application ends or the timeout passes.
Script_Runner::Outcome Script_Runner::until(const Script_Command& command) {
    const std::string& text = command.text;
    const Frame* last = last_frame();
    bool seen = last && last->draws(text);
    // A frame on the panel is there even when the application closed after it.
    if (seen) return std::nullopt;
    if (app_gone()) return closed_reason;
    // Every new frame is examined, so a text that a later frame replaces before the loop returns
    // still counts. The callback refers to locals of this call and therefore has to be removed
    // before returning.
    loop.on_frame([&](const Frame& frame) { seen = seen || frame.draws(text); });
    loop.run_until([&] { return seen || loop.app_ended(); }, timeout_ms);
    loop.on_frame(nullptr);
    // Asked before app_ended(), so a frame drawn just before the end still counts as success.
    if (seen) return std::nullopt;
    if (loop.app_ended()) return "the application closed before a frame drew '" + text + "'";
    return "no frame drew '" + text + "' within " + std::to_string(timeout_ms) + " ms";
}

// Holds for the later "until" and "expect-closed" commands, up to the next "timeout".
Script_Runner::Outcome Script_Runner::set_timeout(const Script_Command& command) {
    timeout_ms = command.numbers[0];
    return std::nullopt;
}

// An open dialog gets the tap first. If it does not take it, send() still refuses while a dialog
// is open, so the tap cannot reach the application behind it.
Script_Runner::Outcome Script_Runner::tap(const Script_Command& command) {
    if (app_gone()) return closed_reason;
    const int x = command.numbers[0];
    const int y = command.numbers[1];
    if (dialog_tap(x, y)) {
        settle();
        return std::nullopt;
    }
    return send(tap_events(x, y));
}

Script_Runner::Outcome Script_Runner::swipe(const Script_Command& command) {
    const std::vector<int>& n = command.numbers;
    return send(swipe_events(n[0], n[1], n[2], n[3]));
}

Script_Runner::Outcome Script_Runner::longpress(const Script_Command& command) {
    return send(longpress_events(command.numbers[0], command.numbers[1]));
}

Script_Runner::Outcome Script_Runner::pinch(const Script_Command& command) {
    const std::vector<int>& n = command.numbers;
    return send(pinch_events(n[0], n[1], n[2], n[3]));
}

Script_Runner::Outcome Script_Runner::key(const Script_Command& command) {
    return send(key_events(command.numbers[0]));
}

Script_Runner::Outcome Script_Runner::hold(const Script_Command& command) {
    return send(hold_events(command.numbers[0], command.numbers[1]));
}

// The text goes to the open keyboard as a whole rather than as key events, which send() would
// refuse while a dialog is open.
Script_Runner::Outcome Script_Runner::type(const Script_Command& command) {
    if (Outcome refused = keyboard_ready()) return refused;
    keyboard_type(command.text);
    settle();
    return std::nullopt;
}

Script_Runner::Outcome Script_Runner::erase(const Script_Command&) {
    if (Outcome refused = keyboard_ready()) return refused;
    keyboard_erase();
    settle();
    return std::nullopt;
}

Script_Runner::Outcome Script_Runner::enter(const Script_Command&) {
    if (Outcome refused = keyboard_ready()) return refused;
    keyboard_confirm();
    settle();
    return std::nullopt;
}

// Cancels one dialog per command, looking for the keyboard first, then the menu, then the rotate
// box.
Script_Runner::Outcome Script_Runner::cancel(const Script_Command&) {
    if (app_gone()) return closed_reason;
    if (keyboard_open()) {
        keyboard_cancel();
    } else if (menu_open()) {
        menu_cancel();
    } else if (rotate_box_open()) {
        rotate_cancel();
    } else {
        return std::string("no keyboard, menu or rotate box is open");
    }
    settle();
    return std::nullopt;
}

// The menu code supplies the failure text through why; the loop runs only after a successful
// choice.
Script_Runner::Outcome Script_Runner::choose(const Script_Command& command) {
    if (app_gone()) return closed_reason;
    std::string why;
    if (!menu_choose_path(command.text, &why)) return why;
    settle();
    return std::nullopt;
}

Script_Runner::Outcome Script_Runner::orient(const Script_Command& command) {
    if (app_gone()) return closed_reason;
    if (!rotate_box_open()) return std::string("no rotate box is open");
    rotate_choose(command.numbers[0]);
    settle();
    return std::nullopt;
}

Script_Runner::Outcome Script_Runner::expect(const Script_Command& command) {
    return frame_draws(command.text, true);
}

Script_Runner::Outcome Script_Runner::expect_not(const Script_Command& command) {
    return frame_draws(command.text, false);
}

// Compares the keyboard's whole text, so a mere part of it does not match.
Script_Runner::Outcome Script_Runner::expect_keyboard(const Script_Command& command) {
    if (!keyboard_open()) return std::string("no keyboard is open");
    const std::string held = keyboard_text();
    if (held == command.text) return std::nullopt;
    return "the keyboard holds '" + held + "', not '" + command.text + "'";
}

// Waits for app_closed() alone, whereas most other commands already give up once app_ended()
// holds. The state is read again after settling, and that second reading decides.
Script_Runner::Outcome Script_Runner::expect_closed(const Script_Command&) {
    // A shell that was told to end takes a moment; the wait ends at the close.
    loop.run_until([&] { return loop.app_closed(); }, timeout_ms);
    settle();
    if (loop.app_closed()) return std::nullopt;
    return "the application has not closed within " + std::to_string(timeout_ms) + " ms";
}

Script_Runner::Outcome Script_Runner::shot(const Script_Command& command) {
    if (write_png(command.text)) return std::nullopt;
    return "cannot write '" + command.text + "'";
}

// The calls and the update come from the last frame, but the totals, standby state and dialog are
// those at the time of this command, which may be later than the frame.
Script_Runner::Outcome Script_Runner::dump(const Script_Command& command) {
    const Frame* last = last_frame();
    if (!last) return std::string("no frame has been pushed");
    if (write_file(command.text,
                   dump_frame(*last, panel_totals(), standby_allowed(), open_dialog_area()))) {
        return std::nullopt;
    }
    return "cannot write '" + command.text + "'";
}

Script_Runner::Outcome Script_Runner::dump_menu(const Script_Command& command) {
    if (!menu_open()) return std::string("no menu is open");
    if (write_file(command.text, menu_dump())) return std::nullopt;
    return "cannot write '" + command.text + "'";
}

// The named event goes through send(), so it too is refused while a dialog is open.
Script_Runner::Outcome Script_Runner::event(const Script_Command& command) {
    const std::optional<int> type = life_event(command.text);
    if (!type) {
        return "no event '" + command.text + "': show, hide, foreground, background or savestate";
    }
    return send({Input_Event{*type, 0, 0, std::nullopt}});
}

// Posts a whole gesture before the loop runs, then settles once. Refusing up front turns input
// that would vanish into a script error.
Script_Runner::Outcome Script_Runner::send(const std::vector<Input_Event>& events) {
    if (app_gone()) return closed_reason;
    // The loop would drop the events: on the reader they are the dialog's.
    if (dialog_open()) return open_dialog_name() + " is open";
    for (const Input_Event& event : events) {
        // Tests whether a list is present, not whether it has points: an empty list is still
        // posted, as that is how the touch information is cleared.
        if (event.points) {
            loop.post_touch_event(event.type, event.par1, event.par2, *event.points);
        } else {
            loop.post_event(event.type, event.par1, event.par2);
        }
    }
    settle();
    return std::nullopt;
}

// Returns the reason to refuse, which callers pass on unchanged, or no value when the keyboard can
// be used.
Script_Runner::Outcome Script_Runner::keyboard_ready() const {
    if (app_gone()) return closed_reason;
    if (!keyboard_open()) return std::string("no keyboard is open");
    return std::nullopt;
}

// Without any frame nothing counts as drawn, so "expect-not" succeeds and "expect" fails with its
// own message. After the first comparison a null frame can only belong to "expect".
Script_Runner::Outcome Script_Runner::frame_draws(const std::string& text, bool drawn) const {
    const Frame* last = last_frame();
    const bool draws = last && last->draws(text);
    if (draws == drawn) return std::nullopt;
    if (!last) return std::string("no frame has been pushed");
    return std::string("the last frame ") + (drawn ? "does not draw" : "draws") + " '" + text + "'";
}

// Closed and ended are separate states of the loop, and either one rules out further input.
bool Script_Runner::app_gone() const {
    return loop.app_closed() || loop.app_ended();
}

void Script_Runner::settle() {
    loop.run_ready();
}

}  // namespace sim

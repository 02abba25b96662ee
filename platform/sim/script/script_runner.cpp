#include "script_runner.h"

#include <cstdio>
#include <fstream>

#include "frame_dump.h"
#include "sim.h"

namespace sim {

namespace {

const char* const closed_reason = "the application has closed";

bool write_file(const std::string& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    return !out.fail();
}

bool dialog_open() {
    return keyboard_open() || menu_open() || rotate_box_open();
}

std::string open_dialog_name() {
    if (keyboard_open()) return "the keyboard";
    if (menu_open()) return "the menu";
    return "the rotate box";
}

}  // namespace

Script_Runner::Script_Runner(Loop& loop, std::string path) : loop(loop), path(std::move(path)) {}

bool Script_Runner::run(const std::vector<Script_Command>& commands) {
    settle();
    for (const Script_Command& command : commands) {
        const Outcome failure = perform(command);
        if (failure) {
            std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), command.line, failure->c_str());
            return false;
        }
    }
    return true;
}

Script_Runner::Outcome Script_Runner::perform(const Script_Command& command) {
    const std::string& word = command.word;
    const std::vector<int>& n = command.numbers;
    if (word == "wait") {
        loop.run_for(n[0]);
        return std::nullopt;
    }
    if (word == "timeout") {
        timeout_ms = n[0];
        return std::nullopt;
    }
    if (word == "until") return until(command.text);
    if (word == "tap") return tap(n[0], n[1]);
    if (word == "swipe") return send(swipe_events(n[0], n[1], n[2], n[3]));
    if (word == "longpress") return send(longpress_events(n[0], n[1]));
    if (word == "pinch") return send(pinch_events(n[0], n[1], n[2], n[3]));
    if (word == "key") return send(key_events(n[0]));
    if (word == "hold") return send(hold_events(n[0], n[1]));
    if (word == "type" || word == "erase" || word == "enter") {
        return keyboard_command(word, command.text);
    }
    if (word == "cancel") return cancel();
    if (word == "choose") return choose(command.text);
    if (word == "orient") return orient(n[0]);
    if (word == "expect") return expect(command.text, true);
    if (word == "expect-not") return expect(command.text, false);
    if (word == "expect-keyboard") return expect_keyboard(command.text);
    if (word == "expect-closed") return expect_closed();
    if (word == "shot") return shot(command.text);
    if (word == "dump") return dump(command.text);
    if (word == "dump-menu") return dump_menu(command.text);
    return "unknown command '" + word + "'";
}

Script_Runner::Outcome Script_Runner::send(const std::vector<Input_Event>& events) {
    if (app_gone()) return closed_reason;
    // The loop would drop the events: on the reader they are the dialog's.
    if (dialog_open()) return open_dialog_name() + " is open";
    for (const Input_Event& event : events) {
        if (event.points) {
            loop.post_touch_event(event.type, event.par1, event.par2, *event.points);
        } else {
            loop.post_event(event.type, event.par1, event.par2);
        }
    }
    settle();
    return std::nullopt;
}

Script_Runner::Outcome Script_Runner::tap(int x, int y) {
    if (app_gone()) return closed_reason;
    if (dialog_tap(x, y)) {
        settle();
        return std::nullopt;
    }
    return send(tap_events(x, y));
}

Script_Runner::Outcome Script_Runner::until(const std::string& text) {
    if (app_gone()) return closed_reason;
    const Frame* last = last_frame();
    bool seen = last && last->draws(text);
    loop.on_frame([&](const Frame& frame) { seen = seen || frame.draws(text); });
    loop.run_until([&] { return seen || loop.app_ended(); }, timeout_ms);
    loop.on_frame(nullptr);
    if (seen) return std::nullopt;
    if (loop.app_ended()) return "the application closed before a frame drew '" + text + "'";
    return "no frame drew '" + text + "' within " + std::to_string(timeout_ms) + " ms";
}

Script_Runner::Outcome Script_Runner::expect_closed() {
    // A shell that was told to end takes a moment; the wait ends at the close.
    loop.run_until([&] { return loop.app_closed(); }, timeout_ms);
    settle();
    if (loop.app_closed()) return std::nullopt;
    return "the application has not closed within " + std::to_string(timeout_ms) + " ms";
}

Script_Runner::Outcome Script_Runner::keyboard_command(const std::string& word,
                                                       const std::string& text) {
    if (app_gone()) return closed_reason;
    if (!keyboard_open()) return std::string("no keyboard is open");
    if (word == "type") {
        keyboard_type(text);
    } else if (word == "erase") {
        keyboard_erase();
    } else {
        keyboard_confirm();
    }
    settle();
    return std::nullopt;
}

Script_Runner::Outcome Script_Runner::cancel() {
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

Script_Runner::Outcome Script_Runner::choose(const std::string& labels) {
    if (app_gone()) return closed_reason;
    std::string why;
    if (!menu_choose_path(labels, &why)) return why;
    settle();
    return std::nullopt;
}

Script_Runner::Outcome Script_Runner::orient(int orientation) {
    if (app_gone()) return closed_reason;
    if (!rotate_box_open()) return std::string("no rotate box is open");
    rotate_choose(orientation);
    settle();
    return std::nullopt;
}

Script_Runner::Outcome Script_Runner::expect(const std::string& text, bool drawn) const {
    const Frame* last = last_frame();
    const bool draws = last && last->draws(text);
    if (draws == drawn) return std::nullopt;
    if (!last) return std::string("no frame has been pushed");
    return std::string("the last frame ") + (drawn ? "does not draw" : "draws") + " '" + text + "'";
}

Script_Runner::Outcome Script_Runner::expect_keyboard(const std::string& text) const {
    if (!keyboard_open()) return std::string("no keyboard is open");
    const std::string held = keyboard_text();
    if (held == text) return std::nullopt;
    return "the keyboard holds '" + held + "', not '" + text + "'";
}

Script_Runner::Outcome Script_Runner::shot(const std::string& file) const {
    if (write_png(file)) return std::nullopt;
    return "cannot write '" + file + "'";
}

Script_Runner::Outcome Script_Runner::dump(const std::string& file) const {
    const Frame* last = last_frame();
    if (!last) return std::string("no frame has been pushed");
    if (write_file(file, dump_frame(*last))) return std::nullopt;
    return "cannot write '" + file + "'";
}

Script_Runner::Outcome Script_Runner::dump_menu(const std::string& file) const {
    if (!menu_open()) return std::string("no menu is open");
    if (write_file(file, menu_dump())) return std::nullopt;
    return "cannot write '" + file + "'";
}

bool Script_Runner::app_gone() const {
    return loop.app_closed() || loop.app_ended();
}

void Script_Runner::settle() {
    loop.run_ready();
}

}  // namespace sim

/*
 * Holds the one State the simulator shares and drives the application through it: events go to the
 * stored handler, due timers are each followed by a pending repaint, and the panel is composed
 * from the pushed frame and the dialog. Time is manual_now until a Loop sets wall_start, then
 * follows the steady clock. Once end_application() has cleared the handler, deliver() and
 * deliver_pending_repaint() do nothing.
 */
#include "state.h"

#include <cstdlib>
#include <thread>

#include "dialog_view.h"

namespace sim {

State& state() {
    // The canvases are made on the local fresh, because calling state() inside its own
    // initialization would re-enter it.
    static State the_state = [] {
        State fresh;
        fresh.colour_panel = colour_asked();
        new_canvases(fresh);
        return fresh;
    }();
    return the_state;
}

void new_canvases(State& s) {
    s.buffer.resize(s.portrait_width, s.portrait_height, s.colour_panel);
    s.pushed.resize(s.portrait_width, s.portrait_height, s.colour_panel);
    s.panel.resize(s.portrait_width, s.portrait_height, s.colour_panel);
}

bool colour_asked() {
    const char* asked = std::getenv("QUENDA_SIM_COLOUR");
    return asked && std::string(asked) == "1";
}

int screen_width() {
    const State& s = state();
    // Orientations 1 and 2 lie sideways: a 758x1024 panel is then 1024 wide.
    return s.orientation == 1 || s.orientation == 2 ? s.portrait_height : s.portrait_width;
}

int screen_height() {
    const State& s = state();
    return s.orientation == 1 || s.orientation == 2 ? s.portrait_width : s.portrait_height;
}

long clock_now() {
    const State& s = state();
    if (!s.wall_start) return s.manual_now;
    const auto elapsed = std::chrono::steady_clock::now() - *s.wall_start;
    return s.wall_start_ms +
           static_cast<long>(
               std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void hold_caller(long ms) {
    State& s = state();
    if (ms <= 0) return;
    if (!s.wall_start) {
        s.manual_now += ms;
        return;
    }
    const long until = clock_now() + ms;
    while (clock_now() < until) {
        // The clock is read again here and may have passed until; sleep_for returns at once for a
        // negative time.
        std::this_thread::sleep_for(std::chrono::milliseconds(until - clock_now()));
    }
}

int deliver(int type, int par1, int par2) {
    State& s = state();
    if (!s.handler || s.exited) return 0;
    return s.handler(type, par1, par2);
}

bool deliver_pending_repaint() {
    State& s = state();
    if (!s.repaint_pending || !s.handler || s.exited) return false;
    // Cleared before the call, so a repaint requested while the handler shows stays pending for
    // the next delivery.
    s.repaint_pending = false;
    deliver(EVT_SHOW, 0, 0);
    return true;
}

void fire_due_timers(long now) {
    State& s = state();
    while (std::optional<Timer> timer = s.timers.take_due(now)) {
        // The manual clock steps to each timer's due time: advancing to 1000 with timers at 300
        // and 700 lets each handler read its own time. It does not step back for an overdue timer.
        if (!s.wall_start && timer->due > s.manual_now) s.manual_now = timer->due;
        timer->handler();
        deliver_pending_repaint();
    }
}

void end_application() {
    State& s = state();
    // The dialog goes first, unanswered: it points into the application's
    // memory, which the teardown frees, and is drawn again on every change
    // the teardown makes, such as turning the screen back.
    if (!std::holds_alternative<std::monostate>(s.dialog)) {
        s.dialog = std::monostate{};
        refresh_panel();
    }
    if (s.handler && !s.exited) {
        s.handler(EVT_EXIT, 0, 0);
        s.exited = true;
    }
    s.handler = nullptr;
    // Cleared after the exit event, so timers the handler sets during its teardown go too.
    s.timers.clear();
    s.repaint_pending = false;
}

void refresh_panel() {
    State& s = state();
    // Starting from the whole pushed frame wipes out whatever an earlier dialog drew.
    s.panel = s.pushed;
    draw_open_dialog(s.panel);
    if (s.panel_listener) s.panel_listener();
}

}  // namespace sim

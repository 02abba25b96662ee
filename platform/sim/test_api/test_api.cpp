// The test API of sim.h, apart from the dialogs.
#include <algorithm>

#include "state.h"

namespace sim {

// Only String calls count, and the match is a case-sensitive substring. An empty needle is found
// in the first String call, but a frame that drew no text still answers false.
bool Frame::draws(const std::string& needle) const {
    return std::any_of(calls.begin(), calls.end(), [&](const Draw_Call& call) {
        return call.kind == Draw_Call::Kind::String && call.text.find(needle) != std::string::npos;
    });
}

void reset(int width, int height) {
    State& s = state();
    // The whole state is replaced here, so the size and the colour choice must be written after it
    // and the canvases made last.
    s = State{};
    // A size below 1 is raised to 1: reset(0, -5) gives a panel of one pixel.
    s.portrait_width = std::max(width, 1);
    s.portrait_height = std::max(height, 1);
    s.colour_panel = colour_asked();
    new_canvases(s);
}

void use_colour_panel(bool colour) {
    State& s = state();
    s.colour_panel = colour;
    s.orientation = 0;
    new_canvases(s);
}

void start(iv_handler handler) {
    State& s = state();
    s.handler = handler;
    // The handler and the cleared flag are in place before EVT_INIT goes out.
    s.exited = false;
    deliver(EVT_INIT, 0, 0);
    deliver_pending_repaint();
}

void stop() {
    end_application();
}

int send_event(int type, int par1, int par2) {
    // The answer is kept before the repaint runs, so the caller gets what the handler said to its
    // own event and not to EVT_SHOW.
    const int answer = deliver(type, par1, par2);
    deliver_pending_repaint();
    return answer;
}

void advance(int ms) {
    State& s = state();
    if (s.wall_start) return;
    // A negative ms counts as 0. At 100, advance(50) aims for 150; if an update call inside a
    // timer takes the clock to 180, it stays at 180.
    const long until = s.manual_now + std::max(ms, 0);
    deliver_pending_repaint();
    fire_due_timers(until);
    // An update call inside a timer may have held the clock past until.
    s.manual_now = std::max(s.manual_now, until);
}

long now_ms() {
    return clock_now();
}

std::optional<int> life_event(const std::string& name) {
    static const struct {
        const char* name;
        int type;
    } events[] = {{"show", EVT_SHOW},
                  {"hide", EVT_HIDE},
                  {"foreground", EVT_FOREGROUND},
                  {"background", EVT_BACKGROUND},
                  {"savestate", EVT_SAVESTATE}};
    for (const auto& event : events) {
        if (name == event.name) return event.type;
    }
    return std::nullopt;
}

bool standby_allowed() {
    return state().standby_allowed;
}
int sleepmode_calls() {
    return state().sleepmode_calls;
}
bool auto_power_off() {
    return state().auto_power_off;
}
int poweroff_postponements() {
    return state().poweroff_postponements;
}

bool repaint_pending() {
    return state().repaint_pending;
}
int repaint_requests() {
    return state().repaint_requests;
}
bool deliver_repaint() {
    return deliver_pending_repaint();
}

bool app_closed() {
    return state().closed;
}
bool timer_pending(const std::string& name) {
    return state().timers.pending(name);
}
long timer_due(const std::string& name) {
    return state().timers.due(name).value_or(-1);
}

const std::vector<Frame>& frames() {
    // This is the live list, not a copy: a reference or pointer to one of its frames, as
    // last_frame gives, may dangle once the list grows or reset is called.
    return state().frames;
}

const Frame* last_frame() {
    const State& s = state();
    return s.frames.empty() ? nullptr : &s.frames.back();
}

const std::vector<Draw_Call>& calls_since_clear() {
    return state().calls;
}

int string_width_calls() {
    return state().string_width_calls;
}
void reset_counters() {
    // Only the StringWidth count restarts; the counts of repaints and of sleep mode calls run on
    // until reset.
    state().string_width_calls = 0;
}

Panel_Totals panel_totals() {
    return state().timeline.totals();
}
void reset_panel_totals() {
    state().timeline.reset_totals();
}

int panel_colour(int x, int y) {
    return state().panel.colour_at(x, y);
}

int buffer_pixel(int x, int y) {
    return state().buffer.at(x, y);
}

int panel_width() {
    return state().panel.width();
}
int panel_height() {
    return state().panel.height();
}
int panel_pixel(int x, int y) {
    return state().panel.at(x, y);
}

void set_touch_points(const std::vector<iv_mtinfo>& points) {
    std::vector<iv_mtinfo>& touch = state().touch_points;
    touch = points;
    // The application reads two entries whatever the count.
    if (!touch.empty() && touch.size() < 2) touch.resize(2, iv_mtinfo{});
}

}  // namespace sim

// The framework's panel updates: each copies a rectangle of the working buffer
// to the panel (a monochrome kind in black and white only), keeps the frame,
// and runs on the panel's e-ink timeline, once the library's queue lets the
// caller go on.
#include <algorithm>

#include "state.h"

namespace {

// The library drains its queue before an A2 update and before one that covers
// nearly all the screen: at least this share of it.
constexpr double nearly_full_screen = 0.9;

bool drains_queue(const sim::Update& update) {
    if (update.kind == sim::Update::Kind::DynamicA2) return true;
    const double screen = static_cast<double>(sim::screen_width()) * sim::screen_height();
    return static_cast<double>(update.w) * update.h >= nearly_full_screen * screen;
}

void push(sim::Update update) {
    sim::State& s = sim::state();
    const int right = std::min(update.x + update.w, s.buffer.width());
    const int bottom = std::min(update.y + update.h, s.buffer.height());
    update.x = std::max(update.x, 0);
    update.y = std::max(update.y, 0);
    update.w = std::max(right - update.x, 0);
    update.h = std::max(bottom - update.y, 0);
    sim::hold_caller(s.timeline.hold(update, sim::clock_now(), drains_queue(update)));
    if (sim::model_of(update.kind).greyscale) {
        s.pushed.copy(s.buffer, update.x, update.y, update.w, update.h);
    } else {
        s.pushed.copy_black_white(s.buffer, update.x, update.y, update.w, update.h);
    }
    s.timeline.run(update, sim::clock_now());
    sim::Frame frame{s.buffer.width(), s.buffer.height(), s.orientation, s.calls, update};
    s.frames.push_back(std::move(frame));
    if (s.frame_limit > 0 && s.frames.size() > s.frame_limit) {
        s.frames.erase(s.frames.begin(),
                       s.frames.begin() + static_cast<long>(s.frames.size() - s.frame_limit));
    }
    sim::refresh_panel();
    if (s.frame_listener) s.frame_listener(s.frames.back());
}

void push_whole_screen(sim::Update::Kind kind) {
    push(sim::Update{kind, 0, 0, sim::screen_width(), sim::screen_height()});
}

void push_area(sim::Update::Kind kind, int x, int y, int w, int h) {
    push(sim::Update{kind, x, y, w, h});
}

}  // namespace

extern "C" {

void SoftUpdate(void) {
    push_whole_screen(sim::Update::Kind::Soft);
}

void FullUpdate(void) {
    push_whole_screen(sim::Update::Kind::Full);
}

void PartialUpdate(int x, int y, int w, int h) {
    push_area(sim::Update::Kind::Partial, x, y, w, h);
}

void DynamicUpdate(int x, int y, int w, int h) {
    push_area(sim::Update::Kind::Dynamic, x, y, w, h);
}

void PartialUpdateBW(int x, int y, int w, int h) {
    push_area(sim::Update::Kind::PartialBW, x, y, w, h);
}

void PartialUpdateDU4(int x, int y, int w, int h) {
    push_area(sim::Update::Kind::PartialDU4, x, y, w, h);
}

void DynamicUpdateBW(int x, int y, int w, int h) {
    push_area(sim::Update::Kind::DynamicBW, x, y, w, h);
}

// The panel stays in A2 until ExitUpdateA2.
void DynamicUpdateA2(int x, int y, int w, int h) {
    sim::state().in_a2 = true;
    push_area(sim::Update::Kind::DynamicA2, x, y, w, h);
}

void ExitUpdateA2(void) {
    sim::state().in_a2 = false;
}

int IsInA2Update(void) {
    return sim::state().in_a2 ? 1 : 0;
}

// The simulator's clock does not move for it: the wait is only counted.
void WaitForUpdateComplete(void) {
    sim::state().timeline.wait_all(sim::clock_now());
}

}  // extern "C"

/*
 * Compares each new list of fingers with the one kept in down and sends the events that lead from
 * one to the other. The long press is only timed here: the caller has to call tick once deadline
 * has passed.
 */
#include "touch_gestures.h"

#include <algorithm>

namespace sim {

namespace {

bool same_place(const Finger& a, const Finger& b) {
    return a.x == b.x && a.y == b.y;
}

iv_mtinfo point_of(const Finger& finger, bool active) {
    iv_mtinfo point{};
    point.active = active ? 1 : 0;
    point.x = finger.x;
    point.y = finger.y;
    point.pressure = active ? 1 : 0;
    return point;
}

}  // namespace

Touch_Gestures::Touch_Gestures(Sink sink) : sink(std::move(sink)) {}

void Touch_Gestures::update(const std::vector<Finger>& fingers, Clock::time_point now) {
    const std::vector<Finger> next(fingers.begin(),
                                   fingers.begin() + std::min<size_t>(fingers.size(), 2));
    // Another single finger is another gesture.
    if (down.size() == 1 && next.size() == 1 && next[0].id != down[0].id) lift();

    if (down.empty()) {
        if (next.empty()) return;
        send(EVT_POINTERDOWN, next[0].x, next[0].y);
        long_press_at = now + long_press_delay;
        // Only the first finger is recorded, so two that land together still give a pointer down,
        // followed by the two-point update below.
        down = {next[0]};
    }
    if (next.empty()) {
        if (down.size() == 2) send_points(1, down[0], down[1], false);
        lift();
    } else if (next.size() == 2) {
        // A second finger ends the long press for good: going back to one finger does not arm it
        // again.
        long_press_at.reset();
        if (down.size() == 1 || !same_place(down[0], next[0]) || !same_place(down[1], next[1])) {
            send_points(2, next[0], next[1], true);
        }
    } else if (down.size() == 2) {
        // Whichever finger stays becomes the first point, and the lifted one is sent inactive at
        // its last place.
        const Finger& lifted = next[0].id == down[1].id ? down[0] : down[1];
        send_points(1, next[0], lifted, false);
    } else if (!same_place(down[0], next[0])) {
        send(EVT_POINTERMOVE, next[0].x, next[0].y);
        // Moving restarts the delay, but only while a long press is still pending.
        if (long_press_at) long_press_at = now + long_press_delay;
    }
    down = next;
}

void Touch_Gestures::wheel(int x, int y, int notches, int height) {
    if (!down.empty() || notches == 0 || height <= 1) return;
    const long long wanted = static_cast<long long>(notches) * wheel_step;
    // Limits the swipe to the panel: 12 notches want 960 pixels, but a height of 800 allows 799.
    const int distance = static_cast<int>(std::clamp<long long>(wanted, 1 - height, height - 1));
    // Shifts the start so that both ends stay on the panel: at height 800 and y 780, one notch of
    // 80 starts at 719 and ends at 799.
    const int start =
        std::clamp(y, std::max(0, -distance), std::min(height - 1, height - 1 - distance));
    send(EVT_POINTERDOWN, x, start);
    send(EVT_POINTERMOVE, x, start + distance);
    send(EVT_POINTERUP, x, start + distance);
}

void Touch_Gestures::tick(Clock::time_point now) {
    if (!long_press_at || now < *long_press_at || down.size() != 1) return;
    // Cleared so that holding on sends no second long press.
    long_press_at.reset();
    send(EVT_POINTERLONG, down[0].x, down[0].y);
}

std::optional<Touch_Gestures::Clock::time_point> Touch_Gestures::deadline() const {
    return long_press_at;
}

void Touch_Gestures::lift() {
    if (!down.empty()) send(EVT_POINTERUP, down[0].x, down[0].y);
    down.clear();
    long_press_at.reset();
}

void Touch_Gestures::send(int type, int par1, int par2) const {
    sink(Touch_Event{type, par1, par2, {}});
}

void Touch_Gestures::send_points(int count, const Finger& first, const Finger& second,
                                 bool second_down) const {
    sink(Touch_Event{EVT_MTSYNC, 0, count, {point_of(first, true), point_of(second, second_down)}});
}

}  // namespace sim

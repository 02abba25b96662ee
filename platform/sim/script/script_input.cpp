/*
 * Builds the event lists for gestures and keys as plain data; posting them is left to the caller.
 * Pointer events carry coordinates in par1 and par2, key events the code and a repeat count, and
 * multi-touch events the number of fingers down plus their points.
 */
#include "script_input.h"

namespace sim {

namespace {

// Enough steps for any gesture recogniser to see the path, few enough to read in a dump.
constexpr int gesture_steps = 8;

constexpr int finger_pressure = 100;

// Multiplies before dividing to keep precision: from 100 to 200, step 3 gives 100 + 300 / 8 = 137,
// and step 8 lands exactly on the end.
int between(int from, int to, int step) {
    return from + (to - from) * step / gesture_steps;
}

iv_mtinfo finger(int x, int y, bool active) {
    iv_mtinfo point{};
    point.active = active ? 1 : 0;
    point.x = x;
    point.y = y;
    point.pressure = active ? finger_pressure : 0;
    return point;
}

// The two fingers distance apart, centred on (x, y).
std::vector<iv_mtinfo> fingers(int x, int y, int distance, bool second_down) {
    // The second finger is placed from left, not from the centre, so an odd distance stays exact:
    // x 100 and distance 51 give 75 and 126.
    const int left = x - distance / 2;
    return {finger(left, y, true), finger(left + distance, y, second_down)};
}

}  // namespace

std::vector<Input_Event> tap_events(int x, int y) {
    return {{EVT_POINTERDOWN, x, y, {}}, {EVT_POINTERUP, x, y, {}}};
}

std::vector<Input_Event> swipe_events(int x1, int y1, int x2, int y2) {
    std::vector<Input_Event> events{{EVT_POINTERDOWN, x1, y1, {}}};
    for (int step = 1; step <= gesture_steps; ++step) {
        events.push_back({EVT_POINTERMOVE, between(x1, x2, step), between(y1, y2, step), {}});
    }
    events.push_back({EVT_POINTERUP, x2, y2, {}});
    return events;
}

std::vector<Input_Event> longpress_events(int x, int y) {
    return {{EVT_POINTERDOWN, x, y, {}}, {EVT_POINTERLONG, x, y, {}}, {EVT_POINTERUP, x, y, {}}};
}

std::vector<Input_Event> pinch_events(int x, int y, int d1, int d2) {
    const int start_x = x - d1 / 2;
    std::vector<Input_Event> events{{EVT_POINTERDOWN, start_x, y, {}}};
    // Starts at step 0, so the first update has the first finger where the pointer went down.
    for (int step = 0; step <= gesture_steps; ++step) {
        events.push_back({EVT_MTSYNC, 0, 2, fingers(x, y, between(d1, d2, step), true)});
    }
    events.push_back({EVT_MTSYNC, 0, 1, fingers(x, y, d2, false)});
    // The explicit empty vector differs from {}, which would leave the touch points as they were.
    events.push_back({EVT_POINTERUP, x - d2 / 2, y, std::vector<iv_mtinfo>{}});
    return events;
}

std::vector<Input_Event> key_events(int code) {
    return {{EVT_KEYPRESS, code, 0, {}}, {EVT_KEYRELEASE, code, 0, {}}};
}

std::vector<Input_Event> hold_events(int code, int n) {
    std::vector<Input_Event> events{{EVT_KEYPRESS, code, 0, {}}};
    for (int count = 1; count <= n; ++count) events.push_back({EVT_KEYREPEAT, code, count, {}});
    events.push_back({EVT_KEYRELEASE, code, n, {}});
    return events;
}

}  // namespace sim

// The reader's input events that the script's gestures and keys stand for.
#pragma once

#include <optional>
#include <vector>

#include "inkview.h"

namespace sim {

struct Input_Event {
    int type = 0;
    int par1 = 0;
    int par2 = 0;
    // What GetTouchInfo answers from this event on; none leaves it as it was,
    // an empty list makes it answer null.
    std::optional<std::vector<iv_mtinfo>> points;
};

// Down (30) and up (29).
std::vector<Input_Event> tap_events(int x, int y);
// Down, moves (31) along the straight line, up at the end.
std::vector<Input_Event> swipe_events(int x1, int y1, int x2, int y2);
// Down, long press (34), up.
std::vector<Input_Event> longpress_events(int x, int y);
// Two fingers on a horizontal line centred on (x, y), their distance going
// from d1 to d2: down under the first finger, multi-touch updates (39) with two
// points, one update with one point as the second finger lifts, up.
std::vector<Input_Event> pinch_events(int x, int y, int d1, int d2);
// Press (25) and release (26) with count 0.
std::vector<Input_Event> key_events(int code);
// Press, n repeats (28) with counts 1 to n, release with count n.
std::vector<Input_Event> hold_events(int code, int n);

}  // namespace sim

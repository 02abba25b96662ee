// Fingers on the window as the reader's touch events: one finger goes down (30),
// moves (31) and comes up (29), and holding it still for a second is a long press
// (34); a second finger turns the gesture into multi-touch updates (39) that carry
// the points, ending with an update of one point when a finger lifts.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "inkview.h"

namespace sim {

struct Finger {
    long id = 0;
    int x = 0;
    int y = 0;
};

struct Touch_Event {
    int type = 0;
    int par1 = 0;
    int par2 = 0;
    std::vector<iv_mtinfo> points;  // multi-touch updates only: the two fingers, first kept
};

class Touch_Gestures {
public:
    using Clock = std::chrono::steady_clock;
    using Sink = std::function<void(const Touch_Event&)>;

    static constexpr std::chrono::milliseconds long_press_delay{1000};
    static constexpr int wheel_step = 80;

    explicit Touch_Gestures(Sink sink);

    // The fingers now on the screen, at most two counted, in the order they went down.
    void update(const std::vector<Finger>& fingers, Clock::time_point now);
    // The mouse wheel turned by notches (positive away from the person) with the
    // pointer at x, y: a swipe of wheel_step pixels a notch, down for a positive
    // turn as the text follows the finger, kept on a panel that is height high.
    // Nothing while a finger is down.
    void wheel(int x, int y, int notches, int height);
    // Sends the long press once its time has come.
    void tick(Clock::time_point now);
    // When tick has something to do.
    std::optional<Clock::time_point> deadline() const;

private:
    void lift();  // pointer up where the first finger is
    void send(int type, int par1, int par2) const;
    void send_points(int count, const Finger& first, const Finger& second, bool second_down) const;

    Sink sink;
    std::vector<Finger> down;  // none, one or two
    std::optional<Clock::time_point> long_press_at;
};

}  // namespace sim

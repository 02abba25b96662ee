// A run of the application in the window: SDL's events become the reader's
// input, the panel is shown as it changes, and the loop sleeps in SDL's wait
// until its next timer, an event of the window or a deadline of the input.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "event_replay.h"
#include "hardware_keys.h"
#include "loop.h"
#include "panel_view.h"
#include "touch_gestures.h"
#include "window_options.h"

namespace sim {

class Window_Session {
public:
    using Clock = std::chrono::steady_clock;

    Window_Session(Loop& loop, Panel_View& view, const Window_Options& options,
                   std::optional<Event_Replay> replay);
    ~Window_Session();
    Window_Session(const Window_Session&) = delete;
    Window_Session& operator=(const Window_Session&) = delete;

    // Until the application ends or the window is closed; answers the process status.
    int run();

private:
    void handle(const SDL_Event& event, Clock::time_point now);
    void handle_key(const SDL_KeyboardEvent& key, Clock::time_point now);
    void handle_button(const SDL_MouseButtonEvent& button, Clock::time_point now);
    void handle_finger(const SDL_TouchFingerEvent& finger, Clock::time_point now);
    // The wheel scrolls as a swipe where the pointer is.
    void handle_wheel(const SDL_MouseWheelEvent& wheel);
    // The mouse as a finger, with a mirrored second one while Ctrl is held.
    void mouse_fingers(int window_x, int window_y, Clock::time_point now);
    void fingers_changed(Clock::time_point now);
    // Whether the panel now shows a dialog that takes taps.
    static bool tappable_dialog();
    void show(Clock::time_point now);
    int wait_ms(std::optional<std::chrono::milliseconds> timer, Clock::time_point now) const;

    Loop& loop;
    Panel_View& view;
    Window_Options options;
    std::optional<Event_Replay> replay;
    Touch_Gestures gestures;
    Hardware_Keys keys;

    bool mouse_down = false;
    std::vector<Finger> touches;  // real fingers on a touch screen, in the order they went down
    std::vector<Finger> shown_fingers;
    // A press that began on a dialog goes to it where it lifts.
    bool pressing_dialog = false;

    bool panel_changed = true;
    int titled_orientation = -1;  // whose key hints the title shows
    bool window_stale = true;
    std::optional<Clock::time_point> flash_until;
    bool shown_inverted = false;
    bool closing = false;
    int status = 0;
};

}  // namespace sim

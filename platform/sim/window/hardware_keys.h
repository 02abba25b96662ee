// The reader's hardware keys on a PC keyboard: a press (25), a repeat (28) with
// counts 1, 2, ... every half second while held, and a release (26) with the
// count of repeats, 0 for a short press.
#pragma once

#include <SDL_keycode.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sim {

// The reader's key a PC key stands for, or 0.
int reader_key_of(SDL_Keycode key);

// Names the PC keys for the help texts.
extern const char* const hardware_keys_help;

// The window's title: what the PC keys do in that orientation. The terminal
// swaps the roles of keys 24 and 25 in landscape (orientations 1 and 2).
std::string key_hints(int orientation);

class Hardware_Keys {
public:
    using Clock = std::chrono::steady_clock;
    using Sink = std::function<void(int type, int key, int count)>;

    static constexpr std::chrono::milliseconds repeat_interval{500};

    explicit Hardware_Keys(Sink sink);

    void press(int key, Clock::time_point now);  // a key already held is left alone
    void release(int key);
    void release_all();
    // Sends the repeats whose time has come.
    void tick(Clock::time_point now);
    std::optional<Clock::time_point> deadline() const;

private:
    struct Held {
        int count = 0;
        Clock::time_point next_repeat;
    };

    Sink sink;
    std::map<int, Held> held;
};

}  // namespace sim

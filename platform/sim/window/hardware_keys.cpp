/*
 * Maps PC keys to the reader's keys and sends their press, repeat and release events to a sink.
 * Each held key keeps its repeat count and the time of its next repeat; the caller sleeps until
 * deadline and then calls tick.
 */
#include "hardware_keys.h"

#include "inkview.h"

namespace sim {

const char* const hardware_keys_help =
    "F1 or Insert: key 23 (keyboard); Page Up or -: key 24 (menu, held: smaller); "
    "Page Down or +: key 25 (recording, held: larger); in landscape keys 24 and 25 swap roles";

std::string key_hints(int orientation) {
    // Orientations 1 and 2 swap the two roles: PgUp is shown as menu in 0 and as recording in 1.
    const bool landscape = orientation == 1 || orientation == 2;
    return std::string("quenda: F1 keyboard, PgUp/- ") + (landscape ? "recording" : "menu") +
           ", PgDn/+ " + (landscape ? "menu" : "recording") + ", Ctrl+drag pinch";
}

int reader_key_of(SDL_Keycode key) {
    switch (key) {
        case SDLK_F1:
        case SDLK_INSERT:
            return IV_KEY_MENU;
        case SDLK_PAGEUP:
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return IV_KEY_PREV;
        case SDLK_PAGEDOWN:
        case SDLK_PLUS:
        case SDLK_EQUALS:  // + without Shift on many layouts
        case SDLK_KP_PLUS:
            return IV_KEY_NEXT;
        default:
            return 0;
    }
}

Hardware_Keys::Hardware_Keys(Sink sink) : sink(std::move(sink)) {}

void Hardware_Keys::press(int key, Clock::time_point now) {
    // A second press of a held key is ignored, so the PC's own key repeat neither restarts the
    // count nor sends another press.
    if (held.count(key)) return;
    held[key] = Held{0, now + repeat_interval};
    sink(EVT_KEYPRESS, key, 0);
}

void Hardware_Keys::release(int key) {
    const auto found = held.find(key);
    if (found == held.end()) return;
    // The count is copied first, because erasing the entry invalidates found.
    const int count = found->second.count;
    held.erase(found);
    sink(EVT_KEYRELEASE, key, count);
}

void Hardware_Keys::release_all() {
    while (!held.empty()) release(held.begin()->first);
}

void Hardware_Keys::tick(Clock::time_point now) {
    for (auto& [key, state] : held) {
        // Catches up after a late call: three intervals after the press it sends repeats 1, 2 and
        // 3. Stepping from the due time, not from now, keeps the rhythm even.
        while (state.next_repeat <= now) {
            ++state.count;
            state.next_repeat += repeat_interval;
            sink(EVT_KEYREPEAT, key, state.count);
        }
    }
}

std::optional<Hardware_Keys::Clock::time_point> Hardware_Keys::deadline() const {
    std::optional<Clock::time_point> soonest;
    for (const auto& [key, state] : held) {
        if (!soonest || state.next_repeat < *soonest) soonest = state.next_repeat;
    }
    return soonest;
}

}  // namespace sim

/*
 * Runs the application's loop and SDL's events in turn. Each round of run lets the application
 * work, shows the result, feeds the replay, waits for input or the nearest deadline, and then
 * ticks the gestures and keys. Input goes to an open dialog or becomes finger lists and key
 * presses, whose events are posted back to the loop. The loop's callbacks only note what changed,
 * and show draws it later.
 */
#include "window_session.h"

#include <algorithm>

#include "dialog_keys.h"
#include "sim.h"

namespace sim {

namespace {

std::optional<Window_Session::Clock::time_point> sooner(
    std::optional<Window_Session::Clock::time_point> a,
    std::optional<Window_Session::Clock::time_point> b) {
    // None means no deadline, so it must give way to the other instead of counting as the
    // earliest.
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

Flash_Look flash_look(Update::Kind kind) {
    const Update_Model& model = model_of(kind);
    // Flashing is tested first, so a greyscale update that flashes is inverted, not washed.
    if (model.flashes) return Flash_Look::Inverted;
    if (model.greyscale) return Flash_Look::Washed;
    return kind == Update::Kind::DynamicA2 ? Flash_Look::Dashed : Flash_Look::Framed;
}

bool ctrl_held() {
    return (SDL_GetModState() & KMOD_CTRL) != 0;
}

}  // namespace

Window_Session::Window_Session(Loop& loop, Panel_View& view, const Window_Options& options,
                               std::optional<Event_Replay> replay)
    : loop(loop),
      view(view),
      options(options),
      replay(std::move(replay)),
      gestures([&loop](const Touch_Event& event) {
          if (event.points.empty()) {
              loop.post_event(event.type, event.par1, event.par2);
          } else {
              loop.post_touch_event(event.type, event.par1, event.par2, event.points);
          }
      }),
      keys([&loop](int type, int key, int count) { loop.post_event(type, key, count); }) {
    // Only flagged here, so several changes within one round cost a single copy of the panel in
    // show.
    loop.on_panel_change([this] { panel_changed = true; });
    // Each update shows its rectangle in its kind's look for as long as the panel takes for it.
    loop.on_frame([this](const Frame& frame) {
        // Written with this-> because the constructor's parameter has the same name.
        if (!this->options.flash) return;
        const Update& update = frame.update;
        this->view.set_flash_area(update.x, update.y, update.w, update.h, flash_look(update.kind));
        flash_until = Clock::now() + std::chrono::milliseconds(model_of(update.kind).ms);
    });
}

// Both callbacks hold this session's address, so the loop must drop them before it is gone.
Window_Session::~Window_Session() {
    loop.on_panel_change(nullptr);
    loop.on_frame(nullptr);
}

int Window_Session::run() {
    while (true) {
        const std::optional<std::chrono::milliseconds> timer = loop.run_ready();
        Clock::time_point now = Clock::now();
        // Shown before the check for the end, so the application's last picture still reaches the
        // window.
        show(now);
        if (loop.app_ended() || closing) break;
        if (replay) {
            const Event_Replay::Progress progress = replay->step(view, now);
            if (progress == Event_Replay::Progress::Failed) {
                status = 1;
                break;
            }
            // A finished replay does not end the session; the window goes on with live input.
            if (progress == Event_Replay::Progress::Done) replay.reset();
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, wait_ms(timer, now))) {
            // Empties the queue before the ticks, so a finger that is already lifted cancels its
            // long press before it could be sent.
            do {
                handle(event, Clock::now());
            } while (SDL_PollEvent(&event));
        }
        now = Clock::now();
        gestures.tick(now);
        keys.tick(now);
    }
    return status;
}

void Window_Session::handle(const SDL_Event& event, Clock::time_point now) {
    switch (event.type) {
        case SDL_QUIT:
            closing = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closing = true;
            // Once the focus is gone the key-up goes elsewhere, and a held key would repeat
            // without end.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keys.release_all();
            if (event.window.event == SDL_WINDOWEVENT_SHOWN && !options.zoom) view.fit_desktop();
            window_stale = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handle_key(event.key, now);
            break;
        case SDL_TEXTINPUT:
            dialog_text(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under this id; taking them would count each
            // touch twice.
            if (event.button.which != SDL_TOUCH_MOUSEID) handle_button(event.button, now);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouse_down) {
                mouse_fingers(event.motion.x, event.motion.y, now);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handle_finger(event.tfinger, now);
            break;
        case SDL_MOUSEWHEEL:
            handle_wheel(event.wheel);
            break;
        default:
            break;
    }
}

void Window_Session::handle_key(const SDL_KeyboardEvent& key, Clock::time_point now) {
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_LCTRL || code == SDLK_RCTRL) {
        // Ctrl adds or removes the mirrored finger at once, even while the mouse stands still.
        if (mouse_down) {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            mouse_fingers(x, y, now);
        }
        return;
    }
    const int reader_key = reader_key_of(code);
    // Releases are handled before the dialogs are asked, so a key held when a dialog opens does
    // not stay down.
    if (key.type == SDL_KEYUP) {
        if (reader_key) keys.release(reader_key);
        return;
    }
    if (dialog_key(code)) return;
    // The system's own key repeats are dropped, since Hardware_Keys times the reader's repeats.
    if (reader_key && !key.repeat) keys.press(reader_key, now);
}

void Window_Session::handle_button(const SDL_MouseButtonEvent& button, Clock::time_point now) {
    if (button.button != SDL_BUTTON_LEFT) return;
    const bool pressed = button.type == SDL_MOUSEBUTTONDOWN;
    if (pressed == mouse_down) return;
    // A press that begins with a dialog open belongs to it until the release, so the application
    // gets no half gesture when the dialog closes meanwhile. The tap counts where the button comes
    // up.
    if (pressed && touches.empty() && tappable_dialog()) {
        pressing_dialog = true;
    }
    if (pressing_dialog) {
        if (!pressed) {
            pressing_dialog = false;
            const Panel_Point at = view.panel_point(button.x, button.y);
            dialog_tap(at.x, at.y);
        }
        mouse_down = pressed;
        return;
    }
    if (pressed) mouse_down = true;
    // On a release the last position is sent while mouse_down is still true; clearing it earlier
    // would make fingers_changed drop the finger before that move.
    mouse_fingers(button.x, button.y, now);
    if (!pressed) {
        mouse_down = false;
        fingers_changed(now);
    }
}

void Window_Session::handle_wheel(const SDL_MouseWheelEvent& wheel) {
    if (mouse_down || !touches.empty() || tappable_dialog()) return;
    // With natural scrolling SDL reverses the sign, so it is turned back here.
    const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    const Panel_Point at = view.panel_point(x, y);
    gestures.wheel(at.x, at.y, notches, panel_height());
}

void Window_Session::mouse_fingers(int window_x, int window_y, Clock::time_point now) {
    if (pressing_dialog || !touches.empty()) return;
    const Panel_Point at = view.panel_point(window_x, window_y);
    shown_fingers = {Finger{0, at.x, at.y}};
    if (ctrl_held()) {
        // Mirrored through the panel's centre: on 600x800, a finger at 100, 200 gets a partner at
        // 499, 599. Moving outwards thus spreads the two.
        shown_fingers.push_back(Finger{1, panel_width() - 1 - at.x, panel_height() - 1 - at.y});
    }
    fingers_changed(now);
}

void Window_Session::handle_finger(const SDL_TouchFingerEvent& finger, Clock::time_point now) {
    if (mouse_down) return;
    const Panel_Point at = view.panel_point_of_touch(finger.x, finger.y);
    const long id = static_cast<long>(finger.fingerId);
    const auto found = std::find_if(touches.begin(), touches.end(),
                                    [&](const Finger& known) { return known.id == id; });
    if (finger.type == SDL_FINGERDOWN && touches.empty() && tappable_dialog()) {
        pressing_dialog = true;
    }
    // New fingers are appended and lifted ones erased, which keeps the order in which they went
    // down, as Touch_Gestures expects. A motion of an unknown finger, such as one that landed
    // while the mouse was down, adds nothing.
    if (finger.type == SDL_FINGERUP) {
        if (found != touches.end()) touches.erase(found);
    } else if (found != touches.end()) {
        *found = Finger{id, at.x, at.y};
    } else if (finger.type == SDL_FINGERDOWN) {
        touches.push_back(Finger{id, at.x, at.y});
    }
    if (pressing_dialog) {
        // With several fingers on a dialog, the tap comes when the last one lifts, at its place.
        if (touches.empty()) {
            pressing_dialog = false;
            dialog_tap(at.x, at.y);
        }
        return;
    }
    shown_fingers = touches;
    fingers_changed(now);
}

void Window_Session::fingers_changed(Clock::time_point now) {
    const bool mouse_lifted = !mouse_down && touches.empty();
    if (mouse_lifted) shown_fingers.clear();
    gestures.update(shown_fingers, now);
    window_stale = true;
}

bool Window_Session::tappable_dialog() {
    return keyboard_open() || menu_open() || rotate_box_open();
}

void Window_Session::show(Clock::time_point now) {
    if (panel_changed) {
        view.take_panel();
        panel_changed = false;
        window_stale = true;
    }
    if (GetOrientation() != titled_orientation) {
        titled_orientation = GetOrientation();
        view.set_title(key_hints(titled_orientation));
    }
    const bool flashing = flash_until && now < *flash_until;
    // An expired time must go, or wait_ms would keep answering 0 and the loop would spin.
    if (!flashing) flash_until.reset();
    // Draws only when something changed or the flash has just begun or ended.
    if (!window_stale && flashing == shown_inverted) return;
    std::vector<Panel_Point> marks;
    // Marks only the mouse's mirrored finger; real touches need none.
    if (shown_fingers.size() > 1 && touches.empty()) {
        marks.push_back(Panel_Point{shown_fingers[1].x, shown_fingers[1].y});
    }
    view.show(flashing, marks);
    shown_inverted = flashing;
    window_stale = false;
}

int Window_Session::wait_ms(std::optional<std::chrono::milliseconds> timer,
                            Clock::time_point now) const {
    std::optional<Clock::time_point> until = timer ? std::optional(now + *timer) : std::nullopt;
    until = sooner(until, gestures.deadline());
    until = sooner(until, keys.deadline());
    until = sooner(until, flash_until);
    if (replay) until = sooner(until, replay->deadline());
    // -1 makes SDL wait until an event comes.
    if (!until) return -1;
    // Rounded up, as 0.4 ms cut to 0 would wake the loop again and again before the time has come.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*until - now);
    // A deadline already past gives 0, and the limit of an hour keeps the value within an int.
    return static_cast<int>(std::clamp<long long>(wait.count(), 0, 3600 * 1000));
}

}  // namespace sim

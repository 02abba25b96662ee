// The "window" driver: the application in an SDL window on the desktop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hardware_keys.h"
#include "inkview.h"
#include "window_session.h"

namespace sim {

namespace {

void print_help() {
    std::printf(
        "quenda window: click to tap, drag to swipe, hold still a second for a long press, "
        "Ctrl+drag to pinch with a second finger mirrored through the middle of the panel (away "
        "from the middle: a larger font, towards it: a smaller one); %s. In the keyboard type or "
        "click its keys, Backspace, Enter confirms, Escape cancels; click menu entries and "
        "orientations, Escape cancels. Closing the window ends the application.\n",
        hardware_keys_help);
    std::fflush(stdout);
}

// Answers the exit status 2 for a driver that could not start; a failed replay ends with 1
// instead.
int refuse(const std::string& why) {
    std::fprintf(stderr, "sim: %s\n", why.c_str());
    return 2;
}

// SDL falls back on drivers that draw nowhere when no display answers; a
// window nobody sees counts as none, unless SDL_VIDEODRIVER asked for it.
bool shows_nothing(const char* driver) {
    if (!driver || std::getenv("SDL_VIDEODRIVER")) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}

// Before the application starts: without a display it would start a shell
// in the root for a window that never opens.
int check_display() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return refuse(std::string("no window: ") + SDL_GetError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    const bool nothing_shown = shows_nothing(driver);
    SDL_Quit();
    if (nothing_shown)
        return refuse("no window: no display, only SDL's '" + name + "' video driver");
    return 0;
}

int run_window(Loop& loop) {
    Window_Options options;
    std::string why;
    // Options and the replay file are checked before SDL starts, so refusing them leaves nothing
    // to shut down.
    if (!read_window_options(options, why)) return refuse(why);
    std::optional<Event_Replay> replay;
    if (!options.replay.empty()) {
        replay = Event_Replay::load(options.replay, why);
        if (!replay) return refuse(why);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return refuse(std::string("no window: ") + SDL_GetError());
    }
    // The block ends the session, then the view, before SDL_Quit: the session holds a reference to
    // the view, and the view's destructor still calls SDL.
    int status = 0;
    {
        std::unique_ptr<Panel_View> view =
            Panel_View::open(options.zoom, key_hints(GetOrientation()), why);
        if (!view) {
            status = refuse("no window: " + why);
        } else {
            print_help();
            Window_Session session(loop, *view, options, std::move(replay));
            status = session.run();
        }
    }
    SDL_Quit();
    return status;
}

const Driver_Registration window("window", run_window, check_display);

}  // namespace

}  // namespace sim

// SDL's events in the window become the reader's events, in a window of SDL's
// offscreen driver: the session's own path from the event queue to the loop.
#include "window_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dialog_answers.h"
#include "dialog_view.h"
#include "hardware_keys.h"
#include "sim.h"

namespace {

// The sides differ so that a turn can be seen in the window's size: 200x300 becomes 300x200.
constexpr int panel_w = 200;
constexpr int panel_h = 300;

// The log that record() fills and the tests compare. It outlives a run, so it has to be cleared
// before the next one.
std::vector<std::string>& seen() {
    static std::vector<std::string> events;
    return events;
}

// Writes an event as "type par1 par2", so a press at 20,30 becomes "30 20 30". The events of
// starting, showing and leaving are answered with 0 and kept out of the log, which leaves what the
// input caused.
int record(int type, int par1, int par2) {
    if (type == EVT_INIT || type == EVT_SHOW || type == EVT_EXIT) return 0;
    std::string event =
        std::to_string(type) + " " + std::to_string(par1) + " " + std::to_string(par2);
    const iv_mtinfo* points = GetTouchInfo();
    if (type == EVT_MTSYNC && points) {
        // Both points are written whatever count par2 gives. That is how the expected "39 0 1
        // 40,50 159,249" can show where the lifted finger was.
        for (int i = 0; i < 2; ++i) {
            event += " " + std::to_string(points[i].x) + "," + std::to_string(points[i].y);
        }
    }
    seen().push_back(event);
    return 1;
}

// The rotate box's callback. The test sees the choice through answers().orientation and the turn
// itself through the window's size.
void rotate(int orientation) {
    answer_rotation(orientation);
    SetOrientation(orientation);
}

int open_rotate_box(int type, int, int) {
    if (type == EVT_INIT) OpenRotateBox(rotate);
    return 1;
}

// Turns the panel without a dialog, so that the window's place after a turn can be tested apart
// from the rotate box.
int turn_at_a_key(int type, int, int) {
    if (type == EVT_KEYPRESS) SetOrientation(1);
    return 1;
}

int open_keyboard(int type, int, int) {
    // Static, so that the text is still there after the handler returns, while the keyboard is
    // open. 31 characters and the terminating null fill the 32 bytes.
    static char buffer[32] = "ls";
    if (type == EVT_INIT) OpenKeyboard("Title", buffer, 31, 0, answer_keyboard);
    return 1;
}

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event event{};
    // SDL_Event is a union whose members all begin with the type, so setting it through button
    // also sets event.type.
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motion(int x, int y) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.key.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, int x, int y) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window, so pixels are divided by the panel's
    // size: 20,30 becomes 0.1,0.1.
    event.tfinger.x = static_cast<float>(x) / panel_w;
    event.tfinger.y = static_cast<float>(y) / panel_h;
    return event;
}

SDL_Event text(const char* typed) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, typed, sizeof event.text.text);
    return event;
}

class Window_Session_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver during SDL_Init, so the variable must be set before that
        // call.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "SDL has no offscreen video: " << SDL_GetError();
        }
        // The panel, the log and the dialog answers are global state, and each test starts with
        // them fresh.
        sim::reset(panel_w, panel_h);
        seen().clear();
        answers() = Dialog_Answers{};
    }
    void TearDown() override { SDL_Quit(); }

    // Runs the application in the window over the events, then closes the window.
    // Without a zoom the window fits the desktop; at_corner puts it in the desktop's
    // bottom right corner first.
    void run(iv_handler handler, std::vector<SDL_Event> events, SDL_Keymod held = KMOD_NONE,
             std::optional<double> zoom = 1.0, bool at_corner = false) {
        sim::Loop loop(handler);
        loop.start();
        std::string why;
        std::unique_ptr<sim::Panel_View> view = sim::Panel_View::open(zoom, "test", why);
        ASSERT_TRUE(view) << why;
        SDL_Window* window = SDL_GetWindowFromID(view->window_id());
        if (at_corner) {
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(window, &w, &h);
            // The window's right and bottom edges now lie on the desktop's. At zoom 1 a turn from
            // 200x300 to 300x200 would then reach 100 pixels past the right edge if the window
            // stayed where it was.
            SDL_SetWindowPosition(window, desktop().x + desktop().w - w,
                                  desktop().y + desktop().h - h);
        }
        sim::Window_Options options;
        sim::Window_Session session(loop, *view, options, std::nullopt);
        // Opening and moving the window can queue events of SDL's own. They are dropped here,
        // before the test's events are pushed, so that the session starts with the test's input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // SDL's mouse events carry no modifiers, so a held Ctrl has to be set in SDL's keyboard
        // state.
        SDL_SetModState(held);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // The quit event goes last: all input is queued before session.run() starts, and run()
        // needs an event that ends it.
        events.push_back(quit);
        for (SDL_Event& event : events) ASSERT_EQ(SDL_PushEvent(&event), 1);
        EXPECT_EQ(session.run(), 0);
        // The window's place, size and title are copied to members while view is still in scope,
        // for the checks after run().
        SDL_GetWindowPosition(window, &window_x, &window_y);
        SDL_GetWindowSize(window, &window_w, &window_h);
        title = SDL_GetWindowTitle(window);
        loop.finish();
    }

    static SDL_Rect desktop() {
        SDL_Rect usable{};
        SDL_GetDisplayUsableBounds(0, &usable);
        return usable;
    }

    // Clicks that choose orientation 1 in the rotate box.
    static std::vector<SDL_Event> click_landscape() {
        const irect box = sim::rotate_box_rect(panel_w, panel_h);
        // Walks down the box, 5 pixels inside its left edge, to the first row where the hit test
        // answers orientation 1. The rectangle is that of the upright panel, so the clicks fit a
        // run that starts unturned.
        int y = box.y;
        while (y < box.y + box.h && sim::rotate_choice_at(panel_w, panel_h, box.x + 5, y) != 1) ++y;
        // Two pixels below the first matching row, so that the click does not sit on the border
        // between two choices.
        return {button(SDL_MOUSEBUTTONDOWN, box.x + 5, y + 2),
                button(SDL_MOUSEBUTTONUP, box.x + 5, y + 2)};
    }

    // The window as the last run() left it.
    int window_x = 0;
    int window_y = 0;
    int window_w = 0;
    int window_h = 0;
    std::string title;
};

struct Input_Case {
    const char* name;
    std::vector<SDL_Event> events;
    SDL_Keymod held;
    std::vector<std::string> expected;
};

// The cases are worked in panel pixels. The mirrored finger of a pinch lies at 199 - x, 299 - y:
// 20,30 gives 179,269, and after the move 40,50 gives 159,249. In both two-finger cases the first
// finger is reported as a plain press and release, with the two-point events between them. A key
// without a counterpart on the reader, here the letter a, leaves nothing in the log.
TEST_F(Window_Session_Test, MouseTouchAndKeysBecomeTheReadersEvents) {
    const Input_Case cases[] = {
        {"a click is a tap",
         {button(SDL_MOUSEBUTTONDOWN, 20, 30), button(SDL_MOUSEBUTTONUP, 20, 30)},
         KMOD_NONE,
         {"30 20 30", "29 20 30"}},
        {"a drag moves the finger; moves without the button do not",
         {motion(5, 5), button(SDL_MOUSEBUTTONDOWN, 20, 30), motion(60, 90),
          button(SDL_MOUSEBUTTONUP, 60, 90), motion(70, 70)},
         KMOD_NONE,
         {"30 20 30", "31 60 90", "29 60 90"}},
        {"with Ctrl a mirrored second finger pinches",
         {button(SDL_MOUSEBUTTONDOWN, 20, 30), motion(40, 50), button(SDL_MOUSEBUTTONUP, 40, 50)},
         KMOD_LCTRL,
         {"30 20 30", "39 0 2 20,30 179,269", "39 0 2 40,50 159,249", "39 0 1 40,50 159,249",
          "29 40 50"}},
        {"the right button is no finger",
         {[] {
             SDL_Event right = button(SDL_MOUSEBUTTONDOWN, 20, 30);
             right.button.button = SDL_BUTTON_RIGHT;
             return right;
         }()},
         KMOD_NONE,
         {}},
        {"fingers of a touch screen",
         {finger(SDL_FINGERDOWN, 7, 20, 30), finger(SDL_FINGERDOWN, 8, 100, 200),
          finger(SDL_FINGERUP, 8, 100, 200), finger(SDL_FINGERUP, 7, 20, 30)},
         KMOD_NONE,
         {"30 20 30", "39 0 2 20,30 100,200", "39 0 1 20,30 100,200", "29 20 30"}},
        {"keys are pressed and released; the system's repeats are not presses",
         {key(SDL_KEYDOWN, SDLK_PAGEDOWN), key(SDL_KEYDOWN, SDLK_PAGEDOWN, 1),
          key(SDL_KEYUP, SDLK_PAGEDOWN), key(SDL_KEYDOWN, SDLK_F1), key(SDL_KEYUP, SDLK_F1),
          key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYUP, SDLK_a)},
         KMOD_NONE,
         {"25 25 0", "26 25 0", "25 23 0", "26 23 0"}},
    };
    for (const Input_Case& test : cases) {
        seen().clear();
        run(record, test.events, test.held);
        EXPECT_EQ(seen(), test.expected) << test.name;
    }
}

TEST_F(Window_Session_Test, AClickChoosesAnOrientationAndTheWindowTurns) {
    // A box without a width would give click_landscape() nothing to find, so this is checked
    // before the clicks are made.
    ASSERT_GT(sim::rotate_box_rect(panel_w, panel_h).w, 0);
    run(open_rotate_box, click_landscape());
    EXPECT_EQ(answers().orientation, 1);
    EXPECT_EQ(window_w, panel_h);
    EXPECT_EQ(window_h, panel_w);
}

TEST_F(Window_Session_Test, TheTitleNamesTheKeysOfTheOrientation) {
    // With no events the run holds just the quit event, which gives the title of the unturned
    // window.
    run(record, {});
    EXPECT_EQ(title, sim::key_hints(0));
    run(open_rotate_box, click_landscape());
    EXPECT_EQ(title, sim::key_hints(1));
}

TEST_F(Window_Session_Test, AfterATurnTheWindowStaysOnTheDesktop) {
    const SDL_Rect usable = desktop();
    // The turned window is panel_h wide at zoom 1. On a narrower desktop no position could satisfy
    // the checks below.
    ASSERT_GT(usable.w, panel_h) << "the desktop is too small for the test";
    const std::optional<double> zooms[] = {1.0, std::nullopt};
    for (const std::optional<double>& zoom : zooms) {
        SCOPED_TRACE(zoom ? "a zoom of the person's" : "fitted to the desktop");
        run(turn_at_a_key, {key(SDL_KEYDOWN, SDLK_F1), key(SDL_KEYUP, SDLK_F1)}, KMOD_NONE, zoom,
            true);
        EXPECT_GT(window_w, window_h) << "the window turned";
        EXPECT_GE(window_x, usable.x);
        EXPECT_GE(window_y, usable.y);
        EXPECT_LE(window_x + window_w, usable.x + usable.w);
        EXPECT_LE(window_y + window_h, usable.y + usable.h);
        // The run leaves the panel turned. Without the reset the second zoom would start in
        // orientation 1, and the key would turn nothing.
        sim::reset(panel_w, panel_h);
    }
}

TEST_F(Window_Session_Test, ClicksOnTheKeyboardsKeysTypeAndConfirm) {
    std::vector<SDL_Event> clicks;
    // The keys' places come from the keyboard's own layout, so the test holds no coordinates. It
    // clicks the middle of the x key and of the confirming key.
    for (const sim::Keyboard_Key& key :
         sim::keyboard_view(sim::Keyboard_Dialog{}, panel_w, panel_h).keys) {
        if (key.character != 'x' && key.kind != sim::Keyboard_Key::Kind::Confirm) continue;
        const int x = key.rect.x + key.rect.w / 2;
        const int y = key.rect.y + key.rect.h / 2;
        clicks.push_back(button(SDL_MOUSEBUTTONDOWN, x, y));
        clicks.push_back(button(SDL_MOUSEBUTTONUP, x, y));
    }
    // Two keys with a press and a release each. Another count means that the layout lacks one of
    // them or has it twice.
    ASSERT_EQ(clicks.size(), 4u);
    run(open_keyboard, clicks);
    ASSERT_TRUE(answers().keyboard);
    // The outer optional tells whether the callback ran at all, the inner one holds the text it
    // was given. The x is added to the "ls" the keyboard opened with.
    EXPECT_EQ(*answers().keyboard, std::optional<std::string>("lsx"));
    EXPECT_TRUE(seen().empty()) << "the clicks reached the application";
}

TEST_F(Window_Session_Test, TheKeyboardTakesTypedTextAndEnter) {
    // Typed characters come as SDL_TEXTINPUT, apart from the key events, so the text is one event
    // while Enter is a press and a release.
    run(open_keyboard, {text(" -l"), key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_RETURN)});
    ASSERT_TRUE(answers().keyboard);
    EXPECT_EQ(*answers().keyboard, std::optional<std::string>("ls -l"));
}

}  // namespace

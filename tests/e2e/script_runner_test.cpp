// The script runner against a small fake application that records what it
// receives and opens the dialogs on keys of its own.
#include "script/script_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "dialog_view.h"
#include "loop.h"
#include "script/script.h"
#include "sim.h"

namespace {

struct Event {
    int type;
    int par1;
    int par2;
    // Lets EXPECT_EQ compare whole vectors of events, order included.
    bool operator==(const Event& other) const {
        return type == other.type && par1 == other.par1 && par2 == other.par2;
    }
};

// Keys of the fake application, acted on at their release.
enum { DRAW_HELLO = 1, CLOSE = 2, OPEN_KEYBOARD = 3, OPEN_MENU = 4, PREVENT_STANDBY = 5 };

// What the application has received and been answered. It is global because the event handler and
// the dialog callbacks are plain functions with no argument to carry state; SetUp replaces it
// before each test.
struct Fake_App {
    std::vector<Event> inputs;      // every event but initialisation, exit and repaint
    std::vector<int> touch_counts;  // par2 of each multi-touch update that had points
    std::vector<int> distances;     // between the two points of each of them
    // One byte longer than the 63 characters OpenKeyboard is allowed, which leaves room for the
    // terminator.
    char buffer[64] = {};
    // Stays empty until the keyboard answers, so a missing answer differs from both a cancelled
    // and an empty one.
    std::optional<std::string> confirmed;  // the keyboard's answer; "null" when cancelled
    // Keeps -2 until menu_answer runs, which lets a test prove that no choice was reported.
    int chosen = -2;
};

Fake_App app;

char label_a[] = "A";
char label_b[] = "B";
char label_c[] = "C";
// Declared before menu, which points to it. Both arrays need their end_of_menu entry, as nothing
// else tells their length. The second field is the index reported to menu_answer, so choosing A >
// B gives 7.
imenu submenu[] = {{ITEM_ACTIVE, 7, label_b, nullptr}, {sim::end_of_menu, 0, nullptr, nullptr}};
imenu menu[] = {{ITEM_SUBMENU, 0, label_a, submenu},
                {ITEM_ACTIVE, 5, label_c, nullptr},
                {sim::end_of_menu, 0, nullptr, nullptr}};

// A null text is the cancelled case and must be caught before it is made into a string.
void keyboard_answer(char* text) {
    app.confirmed = text ? text : "null";
}

void menu_answer(int index) {
    app.chosen = index;
}

void on_key(int key) {
    switch (key) {
        case DRAW_HELLO:
            ClearScreen();
            DrawString(4, 6, "hello");
            SoftUpdate();
            break;
        case CLOSE:
            CloseApp();
            break;
        case OPEN_KEYBOARD:
            OpenKeyboard("title", app.buffer, 63, 0, keyboard_answer);
            break;
        case OPEN_MENU:
            OpenMenu(menu, 0, 10, 10, menu_answer);
            break;
        case PREVENT_STANDBY:
            iv_sleepmode(0);
            break;
    }
}

// Lifecycle and repaint events are answered before the recording, so that the expected lists hold
// only what the script's commands caused.
int fake_app(int type, int par1, int par2) {
    if (type == EVT_INIT || type == EVT_EXIT || type == EVT_SHOW) return 1;
    app.inputs.push_back({type, par1, par2});
    if (type == EVT_MTSYNC) {
        // There is nothing to measure without touch points, so such an update is left out of both
        // lists, which therefore keep the same length.
        if (const iv_mtinfo* points = GetTouchInfo()) {
            app.touch_counts.push_back(par2);
            // Measures along x only, which is enough for the level pinch these tests make.
            app.distances.push_back(std::abs(points[1].x - points[0].x));
        }
    }
    // Acting after the event is recorded keeps the release in inputs even when the key closes the
    // application.
    if (type == EVT_KEYRELEASE) on_key(par1);
    return 1;
}

// A file that cannot be opened reads as an empty string, so a dump that was not written fails the
// comparison with its expected text.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Script_Run : public testing::Test {
protected:
    // The simulator and app both outlive a test, so each must be put back or dialogs and events
    // would carry over.
    void SetUp() override {
        sim::reset();
        app = Fake_App{};
    }

    // Runs source as the script "t.script"; answers whether every command was done.
    bool run(const std::string& source) {
        std::string why;
        const auto commands = sim::parse_script(source, "t.script", why);
        EXPECT_TRUE(commands) << why;
        // The expectation above does not stop the function, so this return keeps a failed parse
        // from being dereferenced.
        if (!commands) return false;
        sim::Loop loop(fake_app);
        loop.start();
        // Capturing starts after the loop has started and ends before it finishes, so errors holds
        // only what was printed while the script ran.
        testing::internal::CaptureStderr();
        sim::Script_Runner runner(loop, "t.script");
        const bool done = runner.run(*commands);
        errors = testing::internal::GetCapturedStderr();
        // Finishes the loop after a failed script too, before the result is handed back.
        loop.finish();
        return done;
    }

    // The standard error output of the latest run, compared with the expected message or shown
    // when a run fails unexpectedly.
    std::string errors;
};

// The raw codes are 30 for down, 29 for up and 34 for long. A long press sends its long event
// between the down and the up.
TEST_F(Script_Run, TapAndLongPressAreDownUpAndLong) {
    ASSERT_TRUE(run("tap 5 6\nlongpress 7 8")) << errors;
    const std::vector<Event> expected{{30, 5, 6}, {29, 5, 6}, {30, 7, 8}, {34, 7, 8}, {29, 7, 8}};
    EXPECT_EQ(app.inputs, expected);
}

TEST_F(Script_Run, SwipeMovesAlongTheLine) {
    // The end point has y at twice x, so a move lies on the line exactly when par2 is 2 * par1.
    ASSERT_TRUE(run("swipe 0 0 80 160")) << errors;
    ASSERT_GE(app.inputs.size(), 4u);
    EXPECT_EQ(app.inputs.front(), (Event{30, 0, 0}));
    EXPECT_EQ(app.inputs.back(), (Event{29, 80, 160}));
    int last_y = 0;
    // Skips the first and last events, which are the down and the up, and checks that the moves in
    // between advance strictly. The number of moves is left open.
    for (size_t i = 1; i + 1 < app.inputs.size(); ++i) {
        const Event& move = app.inputs[i];
        EXPECT_EQ(move.type, 31);
        EXPECT_EQ(move.par2, 2 * move.par1);
        EXPECT_GT(move.par2, last_y);
        last_y = move.par2;
    }
    // The last move must already reach the end point, before the up event repeats it.
    EXPECT_EQ(last_y, 160);
}

// Codes 25, 26 and 28 are press, release and repeat. The repeats count from 1, and the release
// carries the final count: "hold 25 3" ends with {26, 25, 3}, while a plain key ends with 0.
TEST_F(Script_Run, KeyIsPressAndReleaseHoldRepeatsWithCounts) {
    ASSERT_TRUE(run("key 24\nhold 25 3")) << errors;
    const std::vector<Event> expected{{25, 24, 0}, {26, 24, 0}, {25, 25, 0}, {28, 25, 1},
                                      {28, 25, 2}, {28, 25, 3}, {26, 25, 3}};
    EXPECT_EQ(app.inputs, expected);
}

TEST_F(Script_Run, PinchFeedsTwoPointsThenOne) {
    ASSERT_TRUE(run("pinch 300 400 100 300")) << errors;
    ASSERT_GE(app.touch_counts.size(), 3u);
    // The last update reports one remaining finger, which ends the pinch, and all updates before
    // it report two.
    EXPECT_EQ(app.touch_counts.back(), 1);
    for (size_t i = 0; i + 1 < app.touch_counts.size(); ++i) EXPECT_EQ(app.touch_counts[i], 2);
    EXPECT_EQ(app.distances.front(), 100);
    // The final entry belongs to the one-finger update, so the last distance with both fingers
    // down is the one before it.
    EXPECT_EQ(app.distances[app.distances.size() - 2], 300);
    EXPECT_EQ(app.inputs.front().type, 30);
    EXPECT_EQ(app.inputs.back().type, 29);
    EXPECT_EQ(GetTouchInfo(), nullptr) << "the fingers are still down after the pinch";
}

TEST_F(Script_Run, UntilAndExpectLookAtTheFrames) {
    EXPECT_TRUE(run("key 1\nuntil ell\nexpect hello\nexpect-not bye")) << errors;
}

// A timeout of 0 makes the wait for text that is not drawn fail without slowing the test.
TEST_F(Script_Run, UntilFailsAfterItsTimeout) {
    EXPECT_FALSE(run("timeout 0\nkey 1\nuntil bye"));
    EXPECT_EQ(errors, "t.script:3: no frame drew 'bye' within 0 ms\n");
}

TEST_F(Script_Run, AFailureStopsTheScript) {
    EXPECT_FALSE(run("key 1\nexpect bye\nkey 24"));
    EXPECT_EQ(errors, "t.script:2: the last frame does not draw 'bye'\n");
    // "key 1" alone gives a press and a release, so a larger count would mean the script went on.
    EXPECT_EQ(app.inputs.size(), 2u) << "key 24 was sent after the failure";
}

TEST_F(Script_Run, TheClosedApplicationKeepsItsLastFrame) {
    const std::string dump = testing::TempDir() + "closed.dump";
    std::remove(dump.c_str());
    EXPECT_TRUE(run("key 1\nkey 2\nexpect-closed\nwait 0\nexpect hello\ndump " + dump)) << errors;
    EXPECT_EQ(read_file(dump),
              "string 4 6 hello\npanel 1 450 450 0 776192 0 0\nstandby allowed\n"
              "update soft 0 0 758 1024\n");
}

TEST_F(Script_Run, EventSendsTheLifeEventsByName) {
    ASSERT_TRUE(run("event hide\nevent show\nevent foreground\nevent background\nevent savestate"))
        << errors;
    // The fake application does not record EVT_SHOW.
    const std::vector<Event> expected{{24, 0, 0}, {151, 0, 0}, {152, 0, 0}, {155, 0, 0}};
    EXPECT_EQ(app.inputs, expected);
}

TEST_F(Script_Run, TheDumpSaysWhenStandbyIsPrevented) {
    const std::string dump = testing::TempDir() + "standby.dump";
    std::remove(dump.c_str());
    ASSERT_TRUE(run("key 5\nkey 1\ndump " + dump)) << errors;
    EXPECT_NE(read_file(dump).find("\nstandby prevented\nupdate soft"), std::string::npos)
        << read_file(dump);
}

// A shell that prints and ends at once can close the application before the
// script's first command: what it drew is still waited for, and found.
TEST_F(Script_Run, UntilFindsTheLastFrameOfAClosedApplication) {
    EXPECT_TRUE(run("key 1\nkey 2\nexpect-closed\nuntil hello")) << errors;
}

// A closed application can draw nothing more, so the message names the closing and not a timeout.
TEST_F(Script_Run, UntilFailsOnAClosedApplicationWhoseLastFrameLacksTheText) {
    EXPECT_FALSE(run("key 1\nkey 2\nexpect-closed\nuntil bye"));
    EXPECT_EQ(errors, "t.script:4: the application has closed\n");
}

TEST_F(Script_Run, TheClosedApplicationTakesNoInput) {
    EXPECT_FALSE(run("key 2\nexpect-closed\ntap 1 1"));
    EXPECT_EQ(errors, "t.script:3: the application has closed\n");
}

TEST_F(Script_Run, KeyboardTypedErasedAndConfirmed) {
    ASSERT_TRUE(run("key 3\ntype ab\nerase\ntype x y\nexpect-keyboard x y\nenter")) << errors;
    EXPECT_EQ(app.confirmed, "x y");
}

TEST_F(Script_Run, KeyboardCancelled) {
    ASSERT_TRUE(run("key 3\ncancel")) << errors;
    EXPECT_EQ(app.confirmed, "null");
}

TEST_F(Script_Run, TapsOnTheKeyboardsKeysTypeAndConfirm) {
    // Lays out a default keyboard for a 758 by 1024 screen to learn where its keys are, so the
    // taps follow the layout and hold no fixed coordinates.
    const sim::Keyboard_View keyboard = sim::keyboard_view(sim::Keyboard_Dialog{}, 758, 1024);
    std::string taps;
    // The null character stands for the confirm key, which is found by its kind because it has no
    // letter to match.
    for (const char wanted : {'o', 'k', '\0'}) {
        for (const sim::Keyboard_Key& key : keyboard.keys) {
            const bool hit =
                wanted ? key.character == wanted : key.kind == sim::Keyboard_Key::Kind::Confirm;
            if (!hit) continue;
            // Aims at the middle of the key: its corner plus half its width and height.
            taps += "tap " + std::to_string(key.rect.x + key.rect.w / 2) + " " +
                    std::to_string(key.rect.y + key.rect.h / 2) + "\n";
        }
    }
    ASSERT_TRUE(run("key 3\n" + taps)) << errors;
    EXPECT_EQ(app.confirmed, "ok");
    EXPECT_FALSE(sim::keyboard_open());
}

TEST_F(Script_Run, InputIsRefusedWhileTheKeyboardIsOpen) {
    EXPECT_FALSE(run("key 3\nswipe 1 1 9 9"));
    EXPECT_EQ(errors, "t.script:2: the keyboard is open\n");
}

TEST_F(Script_Run, MenuChosenByLabelsAndDumped) {
    const std::string dump = testing::TempDir() + "menu.dump";
    ASSERT_TRUE(run("key 4\ndump-menu " + dump + "\nchoose A > B")) << errors;
    EXPECT_EQ(app.chosen, 7);
    // An entry is dumped as type, index and label, with the submenu's entries indented by two
    // spaces below their parent.
    EXPECT_EQ(read_file(dump), "5 0 A\n  2 7 B\n2 5 C\n");
}

TEST_F(Script_Run, MenuEntryThatOpensASubmenuCannotBeChosen) {
    EXPECT_FALSE(run("key 4\nchoose A"));
    EXPECT_EQ(errors, "t.script:2: menu entry 'A' cannot be chosen: it opens a submenu\n");
    EXPECT_EQ(app.chosen, -2);
}

struct Refusal {
    const char* name;
    const char* script;
    const char* why;
};

// Script_Run is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Script_Refusal : public Script_Run, public testing::WithParamInterface<Refusal> {};

TEST_P(Script_Refusal, NamesTheLineAndTheReason) {
    EXPECT_FALSE(run(std::string("timeout 0\n") + GetParam().script));
    EXPECT_EQ(errors, std::string("t.script:2: ") + GetParam().why + "\n");
}

const Refusal refusals[] = {
    {"type", "type x", "no keyboard is open"},
    {"erase", "erase", "no keyboard is open"},
    {"enter", "enter", "no keyboard is open"},
    {"expect_keyboard", "expect-keyboard x", "no keyboard is open"},
    {"cancel", "cancel", "no keyboard, menu or rotate box is open"},
    {"choose", "choose A", "no menu is open"},
    {"dump_menu", "dump-menu m", "no menu is open"},
    {"orient", "orient 1", "no rotate box is open"},
    {"expect", "expect x", "no frame has been pushed"},
    {"dump", "dump d", "no frame has been pushed"},
    {"shot", "shot /nonexistent-folder/x.png", "cannot write '/nonexistent-folder/x.png'"},
    {"expect_closed", "expect-closed", "the application has not closed within 0 ms"},
    {"event", "event sleep", "no event 'sleep': show, hide, foreground, background or savestate"},
};

INSTANTIATE_TEST_SUITE_P(Script, Script_Refusal, testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Calls the event handler directly and checks the number it answers for each event, from before
 * EVT_INIT to after EVT_EXIT. The handler is a free function, so what it holds outlives a test's
 * fixture; the exit sent in teardown is what lets the next test begin uninitialised. Tests that
 * need a running application send EVT_INIT themselves, after the fixture has written the
 * configuration.
 */
#include "core/event_handler.h"

#include "app_fixture.h"

namespace {

// One event with its two parameters and the answer expected; the text only labels a failure.
struct Event_Case {
    const char* what;
    int type;
    int par1;
    int par2;
    int answer;
};

class Event_Handler_Test : public App_Test {
protected:
    void SetUp() override {
        App_Test::SetUp();
        configure("/bin/sh");
    }
    // Also runs after tests that never initialised or have already exited, so it relies on an exit
    // being answered in those states too.
    void TearDown() override { event_handler(EVT_EXIT, 0, 0); }
};

TEST_F(Event_Handler_Test, EventsBeforeInitialisationAreAnsweredZero) {
    EXPECT_EQ(event_handler(EVT_SHOW, 0, 0), 0);
    EXPECT_EQ(event_handler(EVT_KEYRELEASE, IV_KEY_MENU, 0), 0);
}

// Run in order: the pointer cases form one gesture.
TEST_F(Event_Handler_Test, EveryEventTypeIsRoutedAndAnswered) {
    ASSERT_EQ(event_handler(EVT_INIT, 0, 0), 1);
    // State carries over from row to row: the second pointer down is answered 0 yet leaves the
    // gesture alive, and the release at 302, 401, two pixels across and one down from the press at
    // 300, 400, still counts as a tap. The same release again finds no gesture and gets 0.
    const Event_Case cases[] = {
        {"repaint", EVT_SHOW, 0, 0, 1},
        {"newer firmware's repaint", EVT_REPAINT, 0, 0, 1},
        {"hidden", EVT_HIDE, 0, 0, 1},
        {"shown again", EVT_SHOW, 0, 0, 1},
        {"in the background", EVT_BACKGROUND, 0, 0, 1},
        {"in the foreground again", EVT_FOREGROUND, 0, 0, 1},
        {"asked to keep its state", EVT_SAVESTATE, 0, 0, 1},
        {"type 32", 32, 0, 0, 0},
        {"type 33", 33, 0, 0, 0},
        {"type 36", 36, 0, 0, 0},
        {"type 40", 40, 0, 0, 0},
        {"key press", EVT_KEYPRESS, IV_KEY_NEXT, 0, 0},
        {"key 27", 27, IV_KEY_NEXT, 0, 0},
        {"release of another key", EVT_KEYRELEASE, 99, 0, 0},
        {"held release", EVT_KEYRELEASE, IV_KEY_NEXT, 3, 0},
        {"repeat of another key", EVT_KEYREPEAT, 99, 1, 0},
        {"repeat enlarging the font", EVT_KEYREPEAT, IV_KEY_NEXT, 1, 1},
        {"later repeat", EVT_KEYREPEAT, IV_KEY_NEXT, 2, 0},
        {"pointer hold", EVT_POINTERHOLD, 10, 10, 0},
        {"pointer drag", EVT_POINTERDRAG, 10, 10, 0},
        {"pointer changed", EVT_POINTERCHANGED, 10, 10, 0},
        {"multi-touch without a gesture", EVT_MTSYNC, 0, 2, 0},
        {"pointer down", EVT_POINTERDOWN, 300, 400, 1},
        {"second pointer down", EVT_POINTERDOWN, 310, 410, 0},
        {"pointer move", EVT_POINTERMOVE, 302, 401, 1},
        {"pointer up, a tap", EVT_POINTERUP, 302, 401, 1},
        {"pointer up without a gesture", EVT_POINTERUP, 302, 401, 0},
    };
    for (const Event_Case& c : cases) {
        EXPECT_EQ(event_handler(c.type, c.par1, c.par2), c.answer) << c.what;
    }
    EXPECT_TRUE(sim::keyboard_open()) << "the tap opens the keyboard";
}

TEST_F(Event_Handler_Test, NothingIsRoutedOnceClosing) {
    ASSERT_EQ(event_handler(EVT_INIT, 0, 0), 1);
    // The top-left tap closes the application.
    ASSERT_EQ(event_handler(EVT_POINTERDOWN, 40, 40), 1);
    ASSERT_EQ(event_handler(EVT_POINTERUP, 40, 40), 1);
    ASSERT_TRUE(sim::app_closed());
    // Counted after the closing tap, so that only a frame drawn by the events below could change
    // it.
    const size_t frames_before = sim::frames().size();

    EXPECT_EQ(event_handler(EVT_SHOW, 0, 0), 0);
    EXPECT_EQ(event_handler(EVT_KEYRELEASE, IV_KEY_MENU, 0), 0);
    EXPECT_EQ(event_handler(EVT_POINTERDOWN, 300, 400), 0);
    EXPECT_EQ(sim::frames().size(), frames_before) << "a repaint while closing draws nothing";
    EXPECT_FALSE(sim::keyboard_open());
}

TEST_F(Event_Handler_Test, ExitAnswersOneWithOrWithoutAMessenger) {
    EXPECT_EQ(event_handler(EVT_EXIT, 0, 0), 1);
    ASSERT_EQ(event_handler(EVT_INIT, 0, 0), 1);
    EXPECT_EQ(event_handler(EVT_EXIT, 0, 0), 1);
    EXPECT_EQ(event_handler(EVT_SHOW, 0, 0), 0) << "after exit there is nothing to route to";
    EXPECT_EQ(event_handler(EVT_EXIT, 0, 0), 1);
}

}  // namespace

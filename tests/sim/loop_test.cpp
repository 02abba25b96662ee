// The event loop under the wall clock, as drivers run it. Waits end on a
// deadline, never after a fixed time.
#include "loop.h"

#include <gtest/gtest.h>

#include <thread>

#include "recorder.h"
#include "sim.h"

namespace {

// An upper limit for a failing run only: waits end as soon as their condition holds, so a passing
// test does not take this long.
constexpr int deadline_ms = 5000;

void timer_a() {
    fired().push_back("a");
}

int close_on_key(int type, int par1, int par2) {
    record_event(type, par1, par2);
    if (type == EVT_KEYRELEASE) CloseApp();
    return 1;
}

// Asks twice per key so that the tests see whether the requests collapse into one show event.
int repaint_on_key(int type, int par1, int par2) {
    record_event(type, par1, par2);
    if (type == EVT_KEYRELEASE) {
        Repaint();
        Repaint();
    }
    return 1;
}

// Stays at -1 until a touch event with points arrives, so a missing one cannot pass for a
// coordinate.
int touch_x_seen = -1;
int note_touch(int type, int par1, int par2) {
    record_event(type, par1, par2);
    iv_mtinfo* points = GetTouchInfo();
    // The points are null for events that bring no touch. Reading the second entry shows that the
    // whole list came along, not just its first finger.
    if (type == EVT_MTSYNC && points) touch_x_seen = points[1].x;
    return 1;
}

class Loop_Test : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        forget_everything();
    }

    static bool has_delivered(int type) { return count_of(type) > 0; }
};

TEST_F(Loop_Test, StartDeliversInitAndFinishDeliversExit) {
    sim::Loop loop(record_event);
    loop.start();
    EXPECT_EQ(count_of(EVT_INIT), 1);
    loop.finish();
    // Finishing again must do nothing, or the exit event would be counted twice.
    loop.finish();
    EXPECT_EQ(count_of(EVT_EXIT), 1);
    EXPECT_TRUE(loop.app_ended());
}

TEST_F(Loop_Test, TimersFireUnderTheWallClock) {
    sim::Loop loop(record_event);
    loop.start();
    SetWeakTimer("a", timer_a, 20);
    EXPECT_TRUE(loop.run_until([] { return !fired().empty(); }, deadline_ms));
    EXPECT_EQ(fired().size(), 1u);
    loop.finish();
}

TEST_F(Loop_Test, PostedEventsArriveInOrderEachFollowedByItsRepaint) {
    sim::Loop loop(repaint_on_key);
    loop.start();
    loop.post_event(EVT_KEYRELEASE, 1, 0);
    loop.post_event(EVT_KEYRELEASE, 2, 0);
    // Waits for the second show event, the last thing expected, so that the whole sequence is in
    // before it is checked: init, key, show, key, show.
    EXPECT_TRUE(loop.run_until([] { return count_of(EVT_SHOW) == 2; }, deadline_ms));
    ASSERT_EQ(delivered().size(), 5u);
    EXPECT_EQ(delivered()[1].par1, 1);
    EXPECT_EQ(delivered()[2].type, EVT_SHOW);
    EXPECT_EQ(delivered()[3].par1, 2);
    loop.finish();
}

TEST_F(Loop_Test, ATouchEventBringsItsPoints) {
    sim::Loop loop(note_touch);
    loop.start();
    loop.post_touch_event(EVT_MTSYNC, 0, 2, {{1, 10, 10, 1, 0, 0, 0}, {1, 90, 10, 1, 0, 0, 0}});
    EXPECT_TRUE(loop.run_until([] { return has_delivered(EVT_MTSYNC); }, deadline_ms));
    EXPECT_EQ(touch_x_seen, 90);
    loop.finish();
}

TEST_F(Loop_Test, EventsFromAnotherThreadWakeTheLoop) {
    sim::Loop loop(record_event);
    loop.start();
    std::thread poster([&] { loop.post_event(EVT_KEYRELEASE, 7, 0); });
    // A check that carries on after failing, so the join below is always reached; destroying a
    // thread that has not been joined ends the program.
    EXPECT_TRUE(loop.run_until([] { return has_delivered(EVT_KEYRELEASE); }, deadline_ms));
    poster.join();
    loop.finish();
}

TEST_F(Loop_Test, PostedTasksRunOnTheLoop) {
    sim::Loop loop(record_event);
    loop.start();
    bool ran = false;
    // The task writes to a local of this test, so the loop must have run it before the test
    // returns.
    std::thread poster([&] { loop.post([&] { ran = true; }); });
    EXPECT_TRUE(loop.run_until([&] { return ran; }, deadline_ms));
    poster.join();
    loop.finish();
}

TEST_F(Loop_Test, CloseAppEndsTheApplicationWithTheExitEvent) {
    sim::Loop loop(close_on_key);
    loop.start();
    SetWeakTimer("a", timer_a, 1);
    loop.post_event(EVT_KEYRELEASE, 1, 0);
    // The close request from the handler is carried out by the loop itself, which delivers the
    // exit event without a call to finish.
    EXPECT_TRUE(loop.run_until([&] { return loop.app_ended(); }, deadline_ms));
    EXPECT_TRUE(loop.app_closed());
    EXPECT_EQ(delivered().back().type, EVT_EXIT);
    loop.post_event(EVT_KEYRELEASE, 2, 0);
    // Gives the loop a turn in which it could deliver the late key, so that the count of one below
    // means it was dropped rather than still queued.
    loop.run_for(1);
    loop.finish();
    EXPECT_EQ(count_of(EVT_EXIT), 1);
    EXPECT_EQ(count_of(EVT_KEYRELEASE), 1) << "nothing reaches an ended application";
}

TEST_F(Loop_Test, InputWhileADialogIsOpenIsTheDialogs) {
    sim::Loop loop(record_event);
    loop.start();
    OpenRotateBox(nullptr);
    loop.post_event(EVT_KEYRELEASE, 1, 0);
    // Hands over the first key while the box is still open. Without this turn it could still be
    // queued when the box closes and would then reach the application.
    loop.run_for(0);
    sim::rotate_cancel();
    loop.post_event(EVT_KEYRELEASE, 2, 0);
    EXPECT_TRUE(loop.run_until([] { return has_delivered(EVT_KEYRELEASE); }, deadline_ms));
    // The key with number 1 went to the dialog, so the one that arrives is number 2.
    EXPECT_EQ(delivered().back().par1, 2);
    loop.finish();
}

TEST_F(Loop_Test, ListenersHearEveryPushAndTheLatestFramesAreKept) {
    sim::Loop loop(record_event);
    loop.start();
    int pushes = 0;
    int panel_changes = 0;
    loop.on_frame([&](const sim::Frame&) { ++pushes; });
    loop.on_panel_change([&] { ++panel_changes; });
    // Small updates apart, so that the library's queue holds the loop little.
    for (int i = 0; i < 70; ++i) PartialUpdateBW(i * 10, 0, 5, 5);
    OpenRotateBox(nullptr);
    EXPECT_EQ(pushes, 70);
    // The 70 updates and the opening of the box, which changes the panel without pushing a frame.
    EXPECT_EQ(panel_changes, 71);
    // Only the latest 64 of the 70 frames are kept, while the listener heard them all.
    EXPECT_EQ(sim::frames().size(), 64u);
    loop.finish();
}

}  // namespace

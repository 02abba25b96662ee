// The application's life under the manual clock: start, events, repaints,
// timers, closing.
#include <gtest/gtest.h>

#include <optional>

#include "recorder.h"
#include "sim.h"

namespace {

// The recorder's lists of events and fired timers are shared by all the tests here, so they are
// emptied along with the simulator before each one.
class App_Test : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        forget_everything();
    }
};

void timer_a() {
    fired().push_back("a");
}
void timer_b() {
    fired().push_back("b");
}
void timer_c() {
    fired().push_back("c");
}
// Sets itself again from inside its own call, which works only if the timer is no longer pending
// by the time its function runs.
void timer_rearming() {
    fired().push_back("again");
    SetWeakTimer("again", timer_rearming, 0);
}
// Asks twice so that a test can tell one repaint per timer from one per request.
void timer_repainting() {
    fired().push_back("paint");
    Repaint();
    Repaint();
}

// Asks for three repaints on the first event and on a key press, but not on the repaint event
// itself, which would keep requests coming without end.
int repaint_on_init(int type, int par1, int par2) {
    record_event(type, par1, par2);
    if (type == EVT_INIT || type == EVT_KEYPRESS) {
        Repaint();
        Repaint();
        Repaint();
    }
    return 1;
}

TEST_F(App_Test, StartDeliversInitAndOneRepaintForSeveralRequests) {
    sim::start(repaint_on_init);
    ASSERT_EQ(delivered().size(), 2u);
    EXPECT_EQ(delivered()[0].type, EVT_INIT);
    EXPECT_EQ(delivered()[1].type, EVT_SHOW);
    // Requests are counted one by one although only a single repaint event came of them.
    EXPECT_EQ(sim::repaint_requests(), 3);
    EXPECT_FALSE(sim::repaint_pending());
}

TEST_F(App_Test, SendEventAnswersTheHandlersAnswerAndThenRepaints) {
    sim::start(record_event);
    EXPECT_EQ(sim::send_event(EVT_KEYRELEASE, IV_KEY_NEXT, 0), 1);
    EXPECT_EQ(sim::send_event(EVT_POINTERDOWN, 10, 20), 0);
    // The init event and the two sent here. This handler never asks for a repaint, so no show
    // event is among them.
    ASSERT_EQ(delivered().size(), 3u);
    EXPECT_EQ(delivered()[2].par1, 10);
    EXPECT_EQ(delivered()[2].par2, 20);

    sim::start(repaint_on_init);
    // Drops the init and show events of the second start, so that the key press is entry 0 and its
    // repaint entry 1.
    forget_everything();
    sim::send_event(EVT_KEYPRESS, 1, 0);
    ASSERT_EQ(delivered().size(), 2u);
    EXPECT_EQ(delivered()[1].type, EVT_SHOW);
}

TEST_F(App_Test, RepaintsCollapseUntilDelivered) {
    sim::start(record_event);
    Repaint();
    Repaint();
    EXPECT_TRUE(sim::repaint_pending());
    EXPECT_TRUE(sim::deliver_repaint());
    // The first delivery used up both requests, so a second one finds nothing pending and says so.
    EXPECT_FALSE(sim::deliver_repaint());
    Repaint();
    // Advancing by nothing still delivers a pending repaint, which makes the second show event.
    sim::advance(0);
    EXPECT_EQ(count_of(EVT_SHOW), 2);
    EXPECT_EQ(sim::repaint_requests(), 3);
}

TEST_F(App_Test, TimersFireInTimeOrderOnceEach) {
    // Set in an order that differs from the order of their times, so firing by time cannot be
    // mistaken for firing by setting.
    SetWeakTimer("a", timer_a, 300);
    SetWeakTimer("b", timer_b, 100);
    SetWeakTimer("c", timer_c, 200);
    sim::advance(150);
    EXPECT_EQ(fired(), std::vector<std::string>({"b"}));
    EXPECT_FALSE(sim::timer_pending("b"));
    EXPECT_TRUE(sim::timer_pending("a"));
    sim::advance(1000);
    EXPECT_EQ(fired(), std::vector<std::string>({"b", "c", "a"}));
    // The clock moves by the whole amount asked for, 150 + 1000, and does not stop at the last
    // timer at 300.
    EXPECT_EQ(sim::now_ms(), 1150);
    sim::advance(1000);
    EXPECT_EQ(fired().size(), 3u);
}

TEST_F(App_Test, TimersDueTogetherFireInTheOrderSet) {
    SetWeakTimer("c", timer_c, 50);
    // Neither alphabetical nor reverse order, so sorting by name would fail the check.
    SetWeakTimer("a", timer_a, 50);
    SetWeakTimer("b", timer_b, 50);
    sim::advance(50);
    EXPECT_EQ(fired(), std::vector<std::string>({"c", "a", "b"}));
}

TEST_F(App_Test, ATimerOfTheSameNameReplacesThePendingOne) {
    SetWeakTimer("one", timer_a, 100);
    SetWeakTimer("one", timer_b, 300);
    // Past the first setting's 100 ms but short of the second's 300, so either timer firing here
    // would show.
    sim::advance(200);
    EXPECT_TRUE(fired().empty()) << "the first was replaced";
    sim::advance(100);
    EXPECT_EQ(fired(), std::vector<std::string>({"b"}));
}

// A delay of 0 set from inside a timer comes due a millisecond later, so 5 ms give five firings.
// If it were due at once, the advance would never end.
TEST_F(App_Test, ATimerSettingItselfAgainFiresOncePerMillisecond) {
    SetWeakTimer("again", timer_rearming, 0);
    sim::advance(5);
    EXPECT_EQ(fired().size(), 5u);
}

TEST_F(App_Test, TimersSetWhileAdvancingFireWithinTheSameAdvance) {
    SetWeakTimer("again", timer_rearming, 10);
    // The timer fires at 10 and sets itself for the next millisecond, which lies beyond this
    // advance, so it stays pending.
    sim::advance(10);
    EXPECT_EQ(fired().size(), 1u);
    EXPECT_TRUE(sim::timer_pending("again"));
}

TEST_F(App_Test, EachTimerIsFollowedByTheRepaintItAskedFor) {
    sim::start(record_event);
    SetWeakTimer("a", timer_repainting, 10);
    SetWeakTimer("b", timer_repainting, 20);
    sim::advance(30);
    // Each timer asks twice, and its requests are answered before the next timer runs: four
    // requests, two show events.
    EXPECT_EQ(count_of(EVT_SHOW), 2);
}

TEST_F(App_Test, CloseAppOnlyMarksTheApplicationClosed) {
    sim::start(record_event);
    EXPECT_FALSE(sim::app_closed());
    CloseApp();
    EXPECT_TRUE(sim::app_closed());
    // Closing only sets a mark; under the manual clock it takes a call to stop to deliver the exit
    // event.
    EXPECT_EQ(count_of(EVT_EXIT), 0);
}

TEST_F(App_Test, StopDeliversExitOnceAndEndsTimersAndRepaints) {
    sim::start(record_event);
    SetWeakTimer("a", timer_a, 10);
    // Leaves a repaint pending so that stopping has one to drop; the show count of 0 below depends
    // on it.
    Repaint();
    sim::stop();
    sim::stop();
    EXPECT_EQ(count_of(EVT_EXIT), 1);
    EXPECT_EQ(count_of(EVT_SHOW), 0);
    EXPECT_FALSE(sim::timer_pending("a"));
    // The same event was answered with 1 while the application ran; after the stop no handler is
    // left, and the answer is 0.
    EXPECT_EQ(sim::send_event(EVT_KEYRELEASE, 1, 0), 0);
    EXPECT_EQ(delivered().back().type, EVT_EXIT);
}

TEST_F(App_Test, ResetForgetsTheApplication) {
    sim::start(record_event);
    SetWeakTimer("a", timer_a, 10);
    CloseApp();
    Repaint();
    sim::reset();
    EXPECT_FALSE(sim::app_closed());
    EXPECT_FALSE(sim::repaint_pending());
    EXPECT_FALSE(sim::timer_pending("a"));
    EXPECT_EQ(sim::now_ms(), 0);
    EXPECT_EQ(sim::send_event(EVT_KEYRELEASE, 1, 0), 0);
}

TEST_F(App_Test, TouchPointsAreAnsweredUntilCleared) {
    EXPECT_EQ(GetTouchInfo(), nullptr);
    sim::set_touch_points({{1, 10, 20, 5, 0, 0, 0}, {1, 30, 40, 5, 0, 0, 0}});
    iv_mtinfo* points = GetTouchInfo();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points[0].x, 10);
    EXPECT_EQ(points[1].y, 40);
    // A shorter list replaces the earlier one entirely, so the old second point must not show
    // through.
    sim::set_touch_points({{1, 7, 8, 5, 0, 0, 0}});
    points = GetTouchInfo();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points[0].x, 7);
    EXPECT_EQ(points[1].active, 0) << "a second, inactive entry is always there to read";
    // An empty list means no touch at all, and the answer goes back to null.
    sim::set_touch_points({});
    EXPECT_EQ(GetTouchInfo(), nullptr);
}

// Names match exactly, in lower case. Any other word gives an empty optional, including exit,
// which is an event but cannot be asked for by name here.
TEST_F(App_Test, LifeEventsAreKnownByTheirNames) {
    const struct {
        const char* name;
        std::optional<int> type;
    } cases[] = {
        {"show", 23}, {"hide", 24}, {"foreground", 151}, {"background", 152}, {"savestate", 155},
        {"Hide", {}}, {"", {}},     {"exit", {}}};
    for (const auto& c : cases) EXPECT_EQ(sim::life_event(c.name), c.type) << c.name;
}

TEST_F(App_Test, StandbyAndPowerOffAreRecorded) {
    EXPECT_TRUE(sim::standby_allowed()) << "before the application asks";
    EXPECT_EQ(GetSleepmode(), 1);
    iv_sleepmode(0);
    EXPECT_FALSE(sim::standby_allowed());
    EXPECT_EQ(GetSleepmode(), 0);
    iv_sleepmode(1);
    EXPECT_TRUE(sim::standby_allowed());
    // Reading the mode is not counted; only the two calls that set it are.
    EXPECT_EQ(sim::sleepmode_calls(), 2);

    EXPECT_TRUE(sim::auto_power_off());
    SetAutoPowerOff(0);
    EXPECT_FALSE(sim::auto_power_off());
    PostponeTimedPoweroff();
    EXPECT_EQ(sim::poweroff_postponements(), 1);

    // Leaves standby forbidden so that the reset has something to undo.
    iv_sleepmode(0);
    sim::reset();
    EXPECT_TRUE(sim::standby_allowed());
    EXPECT_EQ(sim::sleepmode_calls(), 0);
    EXPECT_TRUE(sim::auto_power_off());
}

}  // namespace

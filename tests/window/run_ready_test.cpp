// A driver that waits for its own input runs the loop's ready turns and learns
// how long it may sleep.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "loop.h"
#include "sim.h"

namespace {

using std::chrono::milliseconds;

// The handlers are free functions without a context, so they share this list with the tests; SetUp
// empties it.
std::vector<int>& delivered() {
    static std::vector<int> types;
    return types;
}

// Set by the timer's callback and polled by the test that waits for it.
bool timer_fired = false;
void note_timer() {
    timer_fired = true;
}

int record(int type, int, int) {
    delivered().push_back(type);
    return 1;
}

// Sets the timer while EVT_INIT is handled; its 5 seconds are long enough not to pass within the
// test.
int set_timer_at_init(int type, int par1, int par2) {
    if (type == EVT_INIT) SetWeakTimer("later", note_timer, 5000);
    return record(type, par1, par2);
}

// The same with 20 ms, short enough for a test to wait for.
int set_short_timer_at_init(int type, int par1, int par2) {
    if (type == EVT_INIT) SetWeakTimer("soon", note_timer, 20);
    return record(type, par1, par2);
}

class Run_Ready_Test : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        delivered().clear();
        timer_fired = false;
    }
};

// EVT_INIT comes first and the posted events follow in their order, all by the end of one
// run_ready(). Its empty result means that no timer limits the driver's sleep.
TEST_F(Run_Ready_Test, DeliversEveryQueuedEventAndWaitsForNothingWithoutTimers) {
    sim::Loop loop(record);
    loop.start();
    loop.post_event(EVT_KEYPRESS, IV_KEY_NEXT, 0);
    loop.post_event(EVT_KEYRELEASE, IV_KEY_NEXT, 0);
    EXPECT_FALSE(loop.run_ready());
    EXPECT_EQ(delivered(), (std::vector<int>{EVT_INIT, EVT_KEYPRESS, EVT_KEYRELEASE}));
    loop.finish();
}

TEST_F(Run_Ready_Test, AnswersTheTimeToTheNextTimer) {
    sim::Loop loop(set_timer_at_init);
    loop.start();
    const std::optional<milliseconds> wait = loop.run_ready();
    ASSERT_TRUE(wait);
    // Some time may have passed since the timer was set, so the wait is a range and not exactly
    // 5000.
    EXPECT_GT(*wait, milliseconds(0));
    EXPECT_LE(*wait, milliseconds(5000));
    EXPECT_FALSE(timer_fired);
    loop.finish();
}

TEST_F(Run_Ready_Test, ADueTimerFiresWhenTheDriverComesBack) {
    sim::Loop loop(set_short_timer_at_init);
    loop.start();
    // Bounds the loop, so a timer that never fires fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!timer_fired && std::chrono::steady_clock::now() < deadline) {
        const std::optional<milliseconds> wait = loop.run_ready();
        // No wait while the timer has not fired means that it was lost; the check after the loop
        // then fails.
        if (!wait) break;
        // Sleeps just as long as the loop allowed, as a driver would, and the next run_ready()
        // fires the timer.
        std::this_thread::sleep_for(*wait);
    }
    EXPECT_TRUE(timer_fired);
    EXPECT_FALSE(loop.run_ready()) << "nothing is left to wait for";
    loop.finish();
}

// CloseApp() is called from outside a handler here, and the next run_ready() must still end the
// application, with EVT_EXIT as its last event.
TEST_F(Run_Ready_Test, EndsTheApplicationThatClosedItself) {
    sim::Loop loop(record);
    loop.start();
    CloseApp();
    loop.run_ready();
    EXPECT_TRUE(loop.app_ended());
    EXPECT_EQ(delivered().back(), EVT_EXIT);
}

}  // namespace

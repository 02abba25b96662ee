// The application's queue of panel updates under the manual clock: an area
// that meets one in flight waits, merged with what comes after it, and goes
// once its place is free; only a few are in flight at once; a full update
// waits for all of them and takes everything waiting with it.
#include "screen/update_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim.h"

namespace {

using Kind = sim::Update::Kind;

constexpr Waveform_Times times{};
constexpr int mono_end = times.monochrome_ms + Update_Queue::settle_ms;

Update_Area area(int x, int y, int w, int h, bool grey = false) {
    return Update_Area{irect{x, y, w, h, 0}, grey};
}

class Update_Queue_Test : public ::testing::Test {
protected:
    Update_Queue_Test() { sim::reset(); }

    static const sim::Update& update(size_t n) { return sim::frames().at(n).update; }
    static size_t sent() { return sim::frames().size(); }
    // The library never held the caller of an update.
    static void never_held() { EXPECT_EQ(sim::panel_totals().blocked_ms, 0); }
};

TEST_F(Update_Queue_Test, AnAreaMeetingOneInFlightWaitsUntilItsPlaceIsFree) {
    Update_Queue queue(times);
    queue.send(area(0, 0, 100, 20));
    queue.send(area(50, 10, 100, 20));
    EXPECT_EQ(sent(), 1u);
    EXPECT_EQ(queue.waiting(), 1u);
    sim::advance(mono_end - 1);
    EXPECT_EQ(sent(), 1u) << "the first is still on the panel";
    sim::advance(1);
    ASSERT_EQ(sent(), 2u);
    EXPECT_EQ(update(1).start_ms, mono_end);
    EXPECT_EQ(update(1).x, 50);
    EXPECT_EQ(update(1).y, 10);
    EXPECT_EQ(queue.waiting(), 0u);
    never_held();
}

TEST_F(Update_Queue_Test, AreasSharingOnlyAnEdgeGoSideBySide) {
    Update_Queue queue(times);
    queue.send(area(0, 0, 100, 20));
    queue.send(area(0, 20, 100, 20));
    queue.send(area(100, 0, 50, 20));
    EXPECT_EQ(sent(), 3u);
    EXPECT_EQ(queue.in_flight(), 3u);
    never_held();
}

// Two redraws meet the first's update: they go out as one, grey where either was.
TEST_F(Update_Queue_Test, WhatWaitsIsMergedWithWhatComesAfterIt) {
    Update_Queue queue(times);
    queue.send(area(0, 0, 100, 20));
    queue.send(area(0, 0, 40, 20));
    queue.send(area(30, 10, 40, 30, true));
    EXPECT_EQ(queue.waiting(), 1u);
    sim::advance(mono_end);
    ASSERT_EQ(sent(), 2u);
    EXPECT_EQ(update(1).kind, Kind::Partial);
    EXPECT_EQ(update(1).x, 0);
    EXPECT_EQ(update(1).y, 0);
    EXPECT_EQ(update(1).w, 70);
    EXPECT_EQ(update(1).h, 40);
    never_held();
}

TEST_F(Update_Queue_Test, AnAreaMeetingOneThatWaitsWaitsWithIt) {
    Update_Queue queue(times);
    queue.send(area(0, 0, 100, 20));
    queue.send(area(0, 10, 100, 20));
    queue.send(area(0, 25, 100, 20));  // free of the one in flight, not of the one waiting
    EXPECT_EQ(sent(), 1u);
    sim::advance(mono_end);
    ASSERT_EQ(sent(), 2u);
    EXPECT_EQ(update(1).y, 10);
    EXPECT_EQ(update(1).h, 35);
    never_held();
}

TEST_F(Update_Queue_Test, OnlyAFewAreInFlightAndManyWaitingMergeIntoAFew) {
    Update_Queue queue(times);
    const int count = static_cast<int>(Update_Queue::most_in_flight) + 8;
    for (int n = 0; n < count; ++n) queue.send(area(0, n * 40, 100, 20));
    EXPECT_EQ(sent(), Update_Queue::most_in_flight);
    EXPECT_LE(queue.waiting(), Update_Queue::most_waiting);
    sim::advance(mono_end);
    EXPECT_LE(sent(), Update_Queue::most_in_flight + Update_Queue::most_waiting);
    EXPECT_EQ(queue.waiting(), 0u);
    // Every area reached the panel, inside one update or another.
    for (int n = 0; n < count; ++n) {
        bool covered = false;
        for (const sim::Frame& frame : sim::frames()) {
            const sim::Update& u = frame.update;
            covered = covered || (u.y <= n * 40 && u.y + u.h >= n * 40 + 20 && u.x == 0);
        }
        EXPECT_TRUE(covered) << n;
    }
    never_held();
}

TEST_F(Update_Queue_Test, AFullUpdateWaitsForAllInFlightAndTakesWhatWaits) {
    Update_Queue queue(times);
    queue.send(area(0, 0, 100, 20));
    queue.send(area(0, 500, 100, 20, true));
    queue.send(area(0, 0, 50, 20));
    queue.send_full();
    queue.send(area(200, 200, 10, 10));
    EXPECT_EQ(sent(), 2u);
    EXPECT_EQ(queue.waiting(), 1u) << "the full update has taken the rest";
    sim::advance(mono_end);
    EXPECT_EQ(sent(), 2u) << "the greyscale one is still in flight";
    sim::advance(times.greyscale_ms - times.monochrome_ms);
    ASSERT_EQ(sent(), 3u);
    EXPECT_EQ(update(2).kind, Kind::Full);
    queue.send(area(0, 0, 10, 10));
    sim::advance(times.full_ms + Update_Queue::settle_ms - 1);
    EXPECT_EQ(sent(), 3u) << "nothing goes out over a full update";
    sim::advance(1);
    EXPECT_EQ(sent(), 4u);
    never_held();
}

// The library sends such an update only once its queue is empty.
TEST_F(Update_Queue_Test, AnAreaOfNearlyTheWholeScreenWaitsForAllInFlight) {
    Update_Queue queue(times);
    queue.send(area(0, 1000, 10, 10));
    queue.send(area(0, 0, 758, 980));
    EXPECT_EQ(sent(), 1u) << "apart from the one in flight, but nearly the whole screen";
    sim::advance(mono_end);
    ASSERT_EQ(sent(), 2u);
    EXPECT_EQ(update(1).h, 980);
    queue.send(area(0, 990, 10, 10));
    EXPECT_EQ(sent(), 3u) << "a small one apart from it goes beside it";
    never_held();
}

TEST_F(Update_Queue_Test, NothingGoesOutWhilePausedAndWhatWaitsGoesOnFlush) {
    Update_Queue queue(times);
    queue.pause(true);
    queue.send(area(0, 0, 10, 10));
    sim::advance(mono_end);
    EXPECT_EQ(sent(), 0u);
    queue.pause(false);
    EXPECT_EQ(sent(), 1u);

    queue.send(area(0, 0, 10, 10, true));
    EXPECT_EQ(sent(), 1u);
    queue.flush();
    ASSERT_EQ(sent(), 2u);
    EXPECT_EQ(update(1).kind, Kind::Partial);
    EXPECT_EQ(queue.waiting(), 0u);
}

}  // namespace

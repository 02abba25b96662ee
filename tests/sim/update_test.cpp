// Panel updates: which pixels each kind pushes, what the frame records of it,
// the panel's timeline and totals, and the drawing calls a later fill hides.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sim.h"

namespace {

// Each test starts on a freshly reset 600 by 800 simulated panel with its clock at 0. The absolute
// times the tests expect rely on that, as do the pixels expected to be still white.
class Update_Test : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(600, 800); }
};

TEST_F(Update_Test, PartialUpdatePushesOnlyItsRectangle) {
    FillArea(0, 0, 600, 800, BLACK);
    // The drawing above changed only the buffer, so the panel stays white except where this update
    // copies it. The rectangle excludes its far edges: x runs from 100 to 149 and y from 200 to
    // 209, so 150 and 210 are the first untouched column and row.
    PartialUpdate(100, 200, 50, 10);
    EXPECT_EQ(sim::panel_pixel(100, 200), 0);
    EXPECT_EQ(sim::panel_pixel(149, 209), 0);
    EXPECT_EQ(sim::panel_pixel(150, 200), 255);
    EXPECT_EQ(sim::panel_pixel(100, 210), 255);
    EXPECT_EQ(sim::panel_pixel(99, 199), 255);
}

TEST_F(Update_Test, EachFrameRecordsItsUpdate) {
    // Lambdas without captures convert to plain function pointers, which lets calls with different
    // parameters share one column. The case that starts at -10 checks clipping: x from -10 to 690
    // becomes 0 to 600, and y from 790 to 830 becomes 790 to 800, so the frame records a width of
    // 600 and a height of 10.
    const struct {
        void (*update)();
        sim::Update expected;
    } cases[] = {
        {[] { SoftUpdate(); }, {sim::Update::Kind::Soft, 0, 0, 600, 800}},
        {[] { FullUpdate(); }, {sim::Update::Kind::Full, 0, 0, 600, 800}},
        {[] { PartialUpdate(10, 20, 30, 40); }, {sim::Update::Kind::Partial, 10, 20, 30, 40}},
        {[] { PartialUpdate(-10, 790, 700, 40); }, {sim::Update::Kind::Partial, 0, 790, 600, 10}},
        {[] { DynamicUpdate(1, 2, 3, 4); }, {sim::Update::Kind::Dynamic, 1, 2, 3, 4}},
        {[] { PartialUpdateBW(1, 2, 3, 4); }, {sim::Update::Kind::PartialBW, 1, 2, 3, 4}},
        {[] { PartialUpdateDU4(1, 2, 3, 4); }, {sim::Update::Kind::PartialDU4, 1, 2, 3, 4}},
        {[] { DynamicUpdateBW(1, 2, 3, 4); }, {sim::Update::Kind::DynamicBW, 1, 2, 3, 4}},
        {[] { DynamicUpdateA2(1, 2, 3, 4); }, {sim::Update::Kind::DynamicA2, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        c.update();
        const sim::Update& update = sim::last_frame()->update;
        EXPECT_EQ(update.kind, c.expected.kind);
        EXPECT_EQ(update.x, c.expected.x);
        EXPECT_EQ(update.y, c.expected.y);
        EXPECT_EQ(update.w, c.expected.w);
        EXPECT_EQ(update.h, c.expected.h);
    }
    // Nine updates leave nine frames, so none was merged with another or dropped, even where the
    // areas were the same.
    EXPECT_EQ(sim::frames().size(), 9u);
}

TEST_F(Update_Test, MonochromeKindsDrawGreysBlackOrWhiteUntilAGreyscaleUpdateCoversThem) {
    void (*const monochrome[])(int, int, int, int) = {PartialUpdateBW, PartialUpdateDU4,
                                                      DynamicUpdateBW, DynamicUpdateA2};
    for (auto update : monochrome) {
        // Every kind needs a white panel and an empty queue of its own; otherwise the pixels left
        // by the kind before could satisfy the checks.
        sim::reset(600, 800);
        FillArea(0, 0, 100, 10, 0x404040);
        FillArea(100, 0, 100, 10, 0xc0c0c0);
        update(0, 0, 200, 10);
        EXPECT_EQ(sim::panel_pixel(50, 5), 0);
        EXPECT_EQ(sim::panel_pixel(150, 5), 255);
        // Nothing is redrawn here, so the greys that appear must still be in the buffer: a
        // monochrome update reduces them on the panel only. The width of 120 takes in x 50 and 110
        // but leaves 150 as the monochrome update drew it.
        PartialUpdate(0, 0, 120, 10);
        EXPECT_EQ(sim::panel_pixel(50, 5), 0x40);
        EXPECT_EQ(sim::panel_pixel(110, 5), 0xc0);
        EXPECT_EQ(sim::panel_pixel(150, 5), 255) << "outside the greyscale update";
    }
}

TEST_F(Update_Test, EachKindTakesItsTimeAndRunsOnceTheQueueLetsItsCallerGo) {
    PartialUpdateBW(0, 0, 100, 100);  // 0 to 260
    sim::advance(100);
    DynamicUpdateA2(200, 0, 100, 100);  // drains the queue first: 260 to 385
    PartialUpdate(50, 50, 100, 100);    // apart from the A2 one: at once, 260 to 710
    FullUpdate();                       // drains the queue: 710 to 1310
    const std::vector<sim::Frame>& frames = sim::frames();
    ASSERT_EQ(frames.size(), 4u);
    // Start and end of each frame, from the durations 260 for BW, 125 for A2, 450 for partial and
    // 600 for full. The A2 and the partial update both start at 260 because their areas do not
    // touch.
    const long expected[][2] = {{0, 260}, {260, 385}, {260, 710}, {710, 1310}};
    for (size_t n = 0; n < frames.size(); ++n) {
        EXPECT_EQ(frames[n].update.start_ms, expected[n][0]) << n;
        EXPECT_EQ(frames[n].update.end_ms, expected[n][1]) << n;
    }
    // A call returns when its update is sent, not when it ends: the full update started at 710 and
    // is still running.
    EXPECT_EQ(sim::now_ms(), 710);
    // From 710 this leads to 2710, well past the end of the full update at 1310, so the soft
    // update starts at once and takes 450.
    sim::advance(2000);
    SoftUpdate();
    EXPECT_EQ(sim::last_frame()->update.start_ms, 2710) << "the panel was idle";
    EXPECT_EQ(sim::last_frame()->update.end_ms, 3160);
}

struct Area {
    int x, y, w, h;
};

// The library's queue, each case from an idle panel: the updates sent first
// (monochrome, 260 ms each, all at 0), the time that passes, and how long the
// last update's caller is held.
TEST_F(Update_Test, TheQueueHoldsTheCallerUntilItsUpdateMayBeSent) {
    std::vector<Area> sixteen_apart;
    // Squares 10 wide at steps of 20 leave gaps of 10, so none holds another and all sixteen are
    // in flight from 0. They stay in the top ten rows, clear of the last update at y 500.
    for (int n = 0; n < 16; ++n) sixteen_apart.push_back({n * 20, 0, 10, 10});
    std::vector<Area> fifteen_apart(sixteen_apart.begin(), sixteen_apart.end() - 1);
    // Areas exclude their right and bottom edges, so one that begins at x 100 does not meet one
    // that covers 0 to 99. The area at 99, 99 shares a single pixel with it and is held: sent at
    // 100 against an update that ends at 260, it waits 160.
    const struct {
        const char* name;
        std::vector<Area> earlier;
        int advance;
        Area last;
        long held;
    } cases[] = {
        {"an idle panel", {}, 0, {0, 0, 100, 100}, 0},
        {"the 16th in flight", fifteen_apart, 0, {0, 500, 10, 10}, 0},
        {"the 17th in flight", sixteen_apart, 0, {0, 500, 10, 10}, 260},
        {"the 17th once those ended", sixteen_apart, 260, {0, 500, 10, 10}, 0},
        {"intersecting one in flight", {{0, 0, 100, 100}}, 100, {99, 99, 10, 10}, 160},
        {"sharing its right edge", {{0, 0, 100, 100}}, 0, {100, 0, 100, 100}, 0},
        {"sharing its bottom edge", {{0, 0, 100, 100}}, 0, {0, 100, 100, 100}, 0},
        {"sharing a corner", {{0, 0, 100, 100}}, 0, {100, 100, 10, 10}, 0},
        {"apart from both, intersecting one",
         {{0, 0, 10, 10}, {200, 0, 10, 10}},
         0,
         {205, 5, 10, 10},
         260},
    };
    for (const auto& c : cases) {
        // The reset clears the clock, the queue and the totals, so blocked_ms holds this case's
        // wait alone; the earlier updates are apart and add nothing to it.
        sim::reset(600, 800);
        for (const Area& a : c.earlier) PartialUpdateBW(a.x, a.y, a.w, a.h);
        sim::advance(c.advance);
        const long before = sim::now_ms();
        PartialUpdateBW(c.last.x, c.last.y, c.last.w, c.last.h);
        EXPECT_EQ(sim::now_ms() - before, c.held) << c.name << ": the manual clock moved on";
        EXPECT_EQ(sim::panel_totals().blocked_ms, c.held) << c.name;
        EXPECT_EQ(sim::last_frame()->update.start_ms, before + c.held) << c.name;
    }
}

TEST_F(Update_Test, TheSeventeenthWaitsForTheFirstToEndOfThoseInFlight) {
    for (int n = 0; n < 16; ++n) {
        PartialUpdateBW(n * 20, 0, 10, 10);  // 0 to 260, n * 10 + 260 for the last
        sim::advance(10);
    }
    // The loop leaves the clock at 160 with all sixteen in flight, the first ending at 260 and the
    // last at 410. One free place is enough, so the caller is let go at 260, not 410.
    PartialUpdateBW(0, 500, 10, 10);
    EXPECT_EQ(sim::now_ms(), 260);
    EXPECT_EQ(sim::panel_totals().blocked_ms, 260 - 160);
}

TEST_F(Update_Test, AnA2OrNearlyFullScreenUpdateDrainsTheQueue) {
    // With updates ending at 260 and 450 in flight, draining means waiting for the later one,
    // hence 450. The screen has 480,000 pixels: 600 by 720 is exactly nine tenths and drains, 600
    // by 719 does not. Both start below the rows in flight, so an intersection cannot be the cause
    // of the hold.
    const struct {
        const char* name;
        void (*update)();
        long held;
    } cases[] = {
        {"A2 apart", [] { DynamicUpdateA2(300, 300, 10, 10); }, 450},
        {"monochrome apart", [] { PartialUpdateBW(300, 300, 10, 10); }, 0},
        {"full", [] { FullUpdate(); }, 450},
        {"soft", [] { SoftUpdate(); }, 450},
        {"nine tenths of the screen", [] { PartialUpdate(0, 80, 600, 720); }, 450},
        {"less than nine tenths", [] { PartialUpdate(0, 81, 600, 719); }, 0},
    };
    for (const auto& c : cases) {
        sim::reset(600, 800);
        PartialUpdateBW(0, 0, 10, 10);  // 0 to 260
        PartialUpdate(20, 0, 10, 10);   // 0 to 450
        c.update();
        EXPECT_EQ(sim::now_ms(), c.held) << c.name;
    }
}

TEST_F(Update_Test, TheSessionSumsTheHeldTime) {
    PartialUpdateBW(0, 0, 100, 10);  // 0 to 260
    PartialUpdate(0, 0, 20, 10);     // held 260: 260 to 710
    sim::advance(100);
    // Sent at 360, it meets the partial update that runs until 710, so it is held for 350.
    PartialUpdateBW(10, 0, 10, 10);  // held 350: 710 to 970
    EXPECT_EQ(sim::panel_totals().blocked_ms, 260 + 350);
    EXPECT_EQ(sim::panel_totals().waited_ms, 0) << "no update runs into one in flight";
    sim::reset_panel_totals();
    EXPECT_EQ(sim::panel_totals().blocked_ms, 0);
}

TEST_F(Update_Test, AnUpdateHeldInATimerLeavesTheClockWhereTheHoldEnded) {
    PartialUpdateBW(0, 0, 10, 10);  // 0 to 260
    // The timer falls due at 10, inside the advance by 20. Its update covers the area still in
    // flight, so the hold carries the clock to 260, past the 20 where the advance would have
    // stopped. It must not be set back, and the next advance counts from 260.
    SetWeakTimer(
        "again", [] { PartialUpdateBW(0, 0, 10, 10); }, 10);
    sim::advance(20);
    EXPECT_EQ(sim::now_ms(), 260);
    sim::advance(5);
    EXPECT_EQ(sim::now_ms(), 265);
}

TEST_F(Update_Test, TheSessionSumsPanelTimeAndTheAreasUpdatedAndFlashed) {
    PartialUpdateBW(0, 0, 100, 10);
    PartialUpdate(0, 0, 20, 10);  // held 260 ms
    FullUpdate();                 // held until the second ends, at 710
    WaitForUpdateComplete();      // 600 more
    // The totals keep two kinds of wait apart: blocked_ms is time held before sending, waited_ms
    // the explicit wait for completion. The full update alone counts as flashed, while
    // updated_area adds up all three, overlaps included.
    const sim::Panel_Totals totals = sim::panel_totals();
    EXPECT_EQ(totals.updates, 3);
    EXPECT_EQ(totals.greyscale_updates, 2);
    EXPECT_EQ(totals.panel_ms, 260 + 450 + 600);
    EXPECT_EQ(totals.busy_ms, 1310) << "one after the other";
    EXPECT_EQ(totals.waited_ms, 600);
    EXPECT_EQ(totals.blocked_ms, 260 + 450);
    EXPECT_EQ(totals.updated_area, 1000 + 200 + 600 * 800);
    EXPECT_EQ(totals.flashed_area, 600 * 800);
    sim::reset_panel_totals();
    EXPECT_EQ(sim::panel_totals().updates, 0);
    EXPECT_EQ(sim::panel_totals().panel_ms, 0);
}

TEST_F(Update_Test, UpdatesOfAreasApartKeepThePanelBusyOnlyOnce) {
    PartialUpdateBW(0, 0, 10, 10);    // 0 to 260
    PartialUpdateBW(100, 0, 10, 10);  // side by side
    sim::advance(200);
    PartialUpdate(200, 0, 10, 10);  // 200 to 650
    sim::advance(1000);
    DynamicUpdateA2(0, 0, 10, 10);  // 1200 to 1325
    // panel_ms adds every update's duration, while busy_ms counts overlapping time once: 0 to 260
    // twice and 200 to 650 make 650, and the A2 update after the idle gap adds 125.
    const sim::Panel_Totals totals = sim::panel_totals();
    EXPECT_EQ(totals.panel_ms, 260 + 260 + 450 + 125);
    EXPECT_EQ(totals.busy_ms, 650 + 125);
}

TEST_F(Update_Test, APanelInA2StaysSoUntilItExits) {
    EXPECT_EQ(IsInA2Update(), 0);
    DynamicUpdateA2(0, 0, 10, 10);
    EXPECT_EQ(IsInA2Update(), 1);
    // An ordinary partial update in between does not end the A2 state; the explicit exit below
    // does.
    PartialUpdate(0, 0, 10, 10);
    EXPECT_EQ(IsInA2Update(), 1);
    ExitUpdateA2();
    EXPECT_EQ(IsInA2Update(), 0);
}

// Indexed as the firmware's array: by waveform, not by kind of update.
TEST_F(Update_Test, TheWaveformTimesAreThoseOfTheKindsOnEachWaveform) {
    unsigned short times[16];
    // Filled with 1 beforehand, so that an expected 0 proves the call wrote that entry.
    std::fill(times, times + 16, 1);
    GetWaveformTimes(times);
    const struct {
        sim::Waveform waveform;
        unsigned short ms;
    } cases[] = {
        {sim::Waveform::Init, 0}, {sim::Waveform::DU, 260},  {sim::Waveform::GC16, 600},
        {sim::Waveform::GC4, 0},  {sim::Waveform::A2, 125},  {sim::Waveform::GL16, 450},
        {sim::Waveform::A2In, 0}, {sim::Waveform::A2Out, 0}, {sim::Waveform::DU4, 260},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(times[static_cast<int>(c.waveform)], c.ms) << static_cast<int>(c.waveform);
    }
    // The entries past the waveforms listed above must be written as 0 too, not left alone.
    for (int n = 9; n < 16; ++n) EXPECT_EQ(times[n], 0) << n;
}

TEST_F(Update_Test, FullUpdatePushesTheWholeBuffer) {
    FillArea(0, 0, 600, 800, BLACK);
    FullUpdate();
    EXPECT_EQ(sim::panel_pixel(0, 0), 0);
    EXPECT_EQ(sim::panel_pixel(599, 799), 0);
}

TEST_F(Update_Test, AFillHidesTheCallsWhollyUnderItAndKeepsTheRest) {
    ifont* font = OpenFont("sim:mono", 20, 0);
    SetFont(font, BLACK);
    DrawString(10, 10, "hidden");  // 6 bytes of 12 pixels, 20 high
    DrawString(10, 40, "kept");
    DrawString(590, 10, "sticks out");
    DrawLine(12, 12, 20, 25, BLACK);
    // The fill covers x 10 to 209 and y 10 to 29. "hidden" spans x 10 to 81 in the same rows and
    // the line lies inside as well, so both go; "kept" is lower down and "sticks out" begins at x
    // 590.
    FillArea(10, 10, 200, 20, WHITE);
    DrawString(10, 10, "new");
    SoftUpdate();
    CloseFont(font);

    const sim::Frame& frame = *sim::last_frame();
    EXPECT_FALSE(frame.draws("hidden"));
    EXPECT_TRUE(frame.draws("kept"));
    EXPECT_TRUE(frame.draws("sticks out"));
    EXPECT_TRUE(frame.draws("new"));
    // Left in drawing order are "kept", "sticks out", the fill and "new", which puts the fill at
    // index 2. The count also shows that the line is gone, which a search for text cannot.
    ASSERT_EQ(frame.calls.size(), 4u);
    EXPECT_EQ(frame.calls[2].kind, sim::Draw_Call::Kind::Fill);
}

}  // namespace

// Panel updates: which pixels each kind pushes, what the frame records of it,
// the panel's timeline and totals, and the drawing calls a later fill hides.
#include <gtest/gtest.h>

#include "sim.h"

namespace {

// Every test starts with a clock at 0, no frames and a white panel, which the absolute times,
// frame counts and pixel values below rely on.
class Update_Test : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(600, 800); }
};

TEST_F(Update_Test, PartialUpdatePushesOnlyItsRectangle) {
    // Drawing changes only the buffer; the panel stays white until an update pushes it. The
    // rectangle's last pixel is 149, 209 (100 + 50 - 1, 200 + 10 - 1), so 150 and 210 are the
    // first ones outside.
    FillArea(0, 0, 600, 800, BLACK);
    PartialUpdate(100, 200, 50, 10);
    EXPECT_EQ(sim::panel_pixel(100, 200), 0);
    EXPECT_EQ(sim::panel_pixel(149, 209), 0);
    EXPECT_EQ(sim::panel_pixel(150, 200), 255);
    EXPECT_EQ(sim::panel_pixel(100, 210), 255);
    EXPECT_EQ(sim::panel_pixel(99, 199), 255);
}

TEST_F(Update_Test, EachFrameRecordsItsUpdate) {
    // Lambdas without captures convert to plain function pointers, which lets one table hold calls
    // with different arguments. The record holds the rectangle clipped to the panel: -10 to 690
    // becomes 0 to 600, and 790 to 830 becomes 790 to 800, hence a height of 10.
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
        // Looked up again in each round, because every call adds a frame and the previous one is
        // no longer the last.
        const sim::Update& update = sim::last_frame()->update;
        EXPECT_EQ(update.kind, c.expected.kind);
        EXPECT_EQ(update.x, c.expected.x);
        EXPECT_EQ(update.y, c.expected.y);
        EXPECT_EQ(update.w, c.expected.w);
        EXPECT_EQ(update.h, c.expected.h);
    }
    EXPECT_EQ(sim::frames().size(), 9u);
}

TEST_F(Update_Test, MonochromeKindsDrawGreysBlackOrWhiteUntilAGreyscaleUpdateCoversThem) {
    // These four share one signature, so the same steps can run for each of them.
    void (*const monochrome[])(int, int, int, int) = {PartialUpdateBW, PartialUpdateDU4,
                                                      DynamicUpdateBW, DynamicUpdateA2};
    for (auto update : monochrome) {
        // Without a new start, the greys pushed by the previous round would still be on the panel.
        sim::reset(600, 800);
        FillArea(0, 0, 100, 10, 0x404040);
        FillArea(100, 0, 100, 10, 0xc0c0c0);
        // The dark grey 0x40 comes out black and the light grey 0xc0 white, while the buffer keeps
        // both greys for the update that follows.
        update(0, 0, 200, 10);
        EXPECT_EQ(sim::panel_pixel(50, 5), 0);
        EXPECT_EQ(sim::panel_pixel(150, 5), 255);
        // Covers x 0 to 119, so 110 turns from white to its grey while 150 keeps what the
        // monochrome update left.
        PartialUpdate(0, 0, 120, 10);
        EXPECT_EQ(sim::panel_pixel(50, 5), 0x40);
        EXPECT_EQ(sim::panel_pixel(110, 5), 0xc0);
        EXPECT_EQ(sim::panel_pixel(150, 5), 255) << "outside the greyscale update";
    }
}

// The calls only book time on the panel and do not move the clock: the last two are made at 100
// but start at 260 and 710. Lengths are 260 for PartialUpdateBW, 125 for DynamicUpdateA2, 450 for
// PartialUpdate and 600 for FullUpdate. The third spans x 50 to 149, so it meets the first but not
// the second, which begins at 200.
TEST_F(Update_Test, EachKindTakesItsTimeAndAnOverlappingUpdateWaitsForTheRunningOne) {
    PartialUpdateBW(0, 0, 100, 100);  // 0 to 260
    sim::advance(100);
    DynamicUpdateA2(200, 0, 100, 100);  // elsewhere: at once, 100 to 225
    PartialUpdate(50, 50, 100, 100);    // overlaps the first: 260 to 710
    FullUpdate();                       // overlaps everything: 710 to 1310
    const std::vector<sim::Frame>& frames = sim::frames();
    ASSERT_EQ(frames.size(), 4u);
    const long expected[][2] = {{0, 260}, {100, 225}, {260, 710}, {710, 1310}};
    for (size_t n = 0; n < frames.size(); ++n) {
        EXPECT_EQ(frames[n].update.start_ms, expected[n][0]) << n;
        EXPECT_EQ(frames[n].update.end_ms, expected[n][1]) << n;
    }
    // Moves the clock from 100 to 2100, past the last end at 1310, so the soft update starts at
    // once and takes 450.
    sim::advance(2000);
    SoftUpdate();
    EXPECT_EQ(sim::last_frame()->update.start_ms, 2100) << "the panel was idle";
    EXPECT_EQ(sim::last_frame()->update.end_ms, 2550);
}

TEST_F(Update_Test, TheSessionSumsPanelTimeAndTheAreasUpdatedAndFlashed) {
    PartialUpdateBW(0, 0, 100, 10);
    PartialUpdate(0, 0, 20, 10);  // waits 260 ms
    FullUpdate();                 // waits for the second, which ends at 710
    // The clock has stood at 0 so far, so each wait counts from there: 260 for the second update,
    // 710 for the third and 1310 for this call.
    WaitForUpdateComplete();      // 600 more
    const sim::Panel_Totals totals = sim::panel_totals();
    EXPECT_EQ(totals.updates, 3);
    EXPECT_EQ(totals.greyscale_updates, 2);
    EXPECT_EQ(totals.panel_ms, 260 + 450 + 600);
    EXPECT_EQ(totals.busy_ms, 1310) << "one after the other";
    EXPECT_EQ(totals.waited_ms, 260 + 710 + 1310);
    // 100 x 10 plus 20 x 10 plus the whole panel gives 481,200 pixels; only the full update counts
    // as flashed.
    EXPECT_EQ(totals.updated_area, 1000 + 200 + 600 * 800);
    EXPECT_EQ(totals.flashed_area, 600 * 800);
    sim::reset_panel_totals();
    EXPECT_EQ(sim::panel_totals().updates, 0);
    EXPECT_EQ(sim::panel_totals().panel_ms, 0);
}

// panel_ms adds up every update's length, 1095 here, while busy_ms counts overlapping spans once:
// 0 to 260 twice and 200 to 650 merge into 0 to 650, and 1200 to 1325 adds 125, which makes 775.
TEST_F(Update_Test, UpdatesOfAreasApartKeepThePanelBusyOnlyOnce) {
    PartialUpdateBW(0, 0, 10, 10);    // 0 to 260
    PartialUpdateBW(100, 0, 10, 10);  // side by side
    sim::advance(200);
    PartialUpdate(200, 0, 10, 10);  // 200 to 650
    sim::advance(1000);
    DynamicUpdateA2(0, 0, 10, 10);  // 1200 to 1325
    const sim::Panel_Totals totals = sim::panel_totals();
    EXPECT_EQ(totals.panel_ms, 260 + 260 + 450 + 125);
    EXPECT_EQ(totals.busy_ms, 650 + 125);
}

TEST_F(Update_Test, APanelInA2StaysSoUntilItExits) {
    EXPECT_EQ(IsInA2Update(), 0);
    DynamicUpdateA2(0, 0, 10, 10);
    EXPECT_EQ(IsInA2Update(), 1);
    // An ordinary update over the same area does not end the A2 state; it takes the explicit exit
    // below.
    PartialUpdate(0, 0, 10, 10);
    EXPECT_EQ(IsInA2Update(), 1);
    ExitUpdateA2();
    EXPECT_EQ(IsInA2Update(), 0);
}

TEST_F(Update_Test, TheWaveformTimesAreThoseOfTheModel) {
    // Indexed by the numeric value of the update kind. The array starts uninitialised, so the 0
    // expected in the last slot has to be written by the call, which needs room for all 16.
    unsigned short times[16];
    GetWaveformTimes(times);
    EXPECT_EQ(times[static_cast<int>(sim::Update::Kind::Full)], 600);
    EXPECT_EQ(times[static_cast<int>(sim::Update::Kind::Partial)], 450);
    EXPECT_EQ(times[static_cast<int>(sim::Update::Kind::PartialBW)], 260);
    EXPECT_EQ(times[static_cast<int>(sim::Update::Kind::DynamicA2)], 125);
    EXPECT_EQ(times[15], 0);
}

TEST_F(Update_Test, FullUpdatePushesTheWholeBuffer) {
    FillArea(0, 0, 600, 800, BLACK);
    FullUpdate();
    EXPECT_EQ(sim::panel_pixel(0, 0), 0);
    EXPECT_EQ(sim::panel_pixel(599, 799), 0);
}

// The fill covers x 10 to 209 and y 10 to 29. "hidden" spans 10 to 81 and 10 to 29, and the line
// runs from 12, 12 to 20, 25, so both go. "kept" lies below the fill and "sticks out" begins right
// of it. "new" shares the place of "hidden" but is drawn after the fill, so it stays.
TEST_F(Update_Test, AFillHidesTheCallsWhollyUnderItAndKeepsTheRest) {
    ifont* font = OpenFont("sim:mono", 20, 0);
    SetFont(font, BLACK);
    DrawString(10, 10, "hidden");  // 6 bytes of 12 pixels, 20 high
    DrawString(10, 40, "kept");
    DrawString(590, 10, "sticks out");
    DrawLine(12, 12, 20, 25, BLACK);
    FillArea(10, 10, 200, 20, WHITE);
    DrawString(10, 10, "new");
    SoftUpdate();
    CloseFont(font);

    const sim::Frame& frame = *sim::last_frame();
    EXPECT_FALSE(frame.draws("hidden"));
    EXPECT_TRUE(frame.draws("kept"));
    EXPECT_TRUE(frame.draws("sticks out"));
    EXPECT_TRUE(frame.draws("new"));
    // What remains, in drawing order, is "kept", "sticks out", the fill and "new", which puts the
    // fill at index 2.
    ASSERT_EQ(frame.calls.size(), 4u);
    EXPECT_EQ(frame.calls[2].kind, sim::Draw_Call::Kind::Fill);
}

}  // namespace

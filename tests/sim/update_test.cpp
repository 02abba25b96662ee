// Panel updates: which pixels each kind pushes, what the frame records of it,
// and the drawing calls a later fill hides.
#include <gtest/gtest.h>

#include "sim.h"

namespace {

class Update_Test : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(600, 800); }
};

TEST_F(Update_Test, PartialUpdatePushesOnlyItsRectangle) {
    FillArea(0, 0, 600, 800, BLACK);
    PartialUpdate(100, 200, 50, 10);
    EXPECT_EQ(sim::panel_pixel(100, 200), 0);
    EXPECT_EQ(sim::panel_pixel(149, 209), 0);
    EXPECT_EQ(sim::panel_pixel(150, 200), 255);
    EXPECT_EQ(sim::panel_pixel(100, 210), 255);
    EXPECT_EQ(sim::panel_pixel(99, 199), 255);
}

TEST_F(Update_Test, EachFrameRecordsItsUpdate) {
    const struct {
        void (*update)();
        sim::Update expected;
    } cases[] = {
        {[] { SoftUpdate(); }, {sim::Update::Kind::Soft, 0, 0, 600, 800}},
        {[] { FullUpdate(); }, {sim::Update::Kind::Full, 0, 0, 600, 800}},
        {[] { PartialUpdate(10, 20, 30, 40); }, {sim::Update::Kind::Partial, 10, 20, 30, 40}},
        {[] { PartialUpdate(-10, 790, 700, 40); }, {sim::Update::Kind::Partial, 0, 790, 600, 10}},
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
    EXPECT_EQ(sim::frames().size(), 4u);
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
    FillArea(10, 10, 200, 20, WHITE);
    DrawString(10, 10, "new");
    SoftUpdate();
    CloseFont(font);

    const sim::Frame& frame = *sim::last_frame();
    EXPECT_FALSE(frame.draws("hidden"));
    EXPECT_TRUE(frame.draws("kept"));
    EXPECT_TRUE(frame.draws("sticks out"));
    EXPECT_TRUE(frame.draws("new"));
    ASSERT_EQ(frame.calls.size(), 4u);
    EXPECT_EQ(frame.calls[2].kind, sim::Draw_Call::Kind::Fill);
}

}  // namespace

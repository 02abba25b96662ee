// The framework's message box: Message returns at once, and the box closes
// when tapped or when its timeout has passed on the clock; its area is what
// the dump names.
#include <gtest/gtest.h>

#include "sim.h"

namespace {

// The tests open a box with Message, move the simulator's clock with advance or tap, and then ask
// whether the box is still open. No real waiting takes place, so timeouts can be checked to the
// millisecond.
class Message_Box_Test : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(600, 800); }
};

TEST_F(Message_Box_Test, ItHoldsWhatWasGivenUntilItsTimeHasPassed) {
    Message(ICON_ERROR, "Title", "Some text", 3000);
    ASSERT_TRUE(sim::message_open());
    EXPECT_EQ(sim::message_icon(), ICON_ERROR);
    EXPECT_EQ(sim::message_title(), "Title");
    EXPECT_EQ(sim::message_text(), "Some text");
    // 2999 of the 3000 ms leave the box open, and the one added next closes it.
    sim::advance(2999);
    EXPECT_TRUE(sim::message_open());
    sim::advance(1);
    EXPECT_FALSE(sim::message_open());
}

TEST_F(Message_Box_Test, ATapAnywhereClosesIt) {
    Message(ICON_INFORMATION, "Title", "Text", 0);
    sim::advance(60000);
    ASSERT_TRUE(sim::message_open()) << "no timeout: open until tapped";
    EXPECT_TRUE(sim::dialog_tap(1, 1));
    EXPECT_FALSE(sim::message_open());
}

TEST_F(Message_Box_Test, ItsAreaIsCentredAndGrowsWithTheText) {
    Message(ICON_WARNING, "Title", "short", 0);
    const std::optional<sim::Dialog_Area> one_line = sim::open_dialog_area();
    ASSERT_TRUE(one_line);
    EXPECT_EQ(one_line->kind, "message");
    // Doubling avoids a rounded division: x * 2 + w is 600 only when the left and right margins
    // are equal.
    EXPECT_EQ(one_line->x * 2 + one_line->w, 600);
    EXPECT_EQ(one_line->y * 2 + one_line->h, 800);
    sim::message_close();
    EXPECT_FALSE(sim::open_dialog_area());

    // Two words of 40 letters must wrap, so the box grows in height while its width stays the
    // same.
    Message(ICON_WARNING, "Title", std::string(40, 'w').append(" ").append(40, 'w').c_str(), 0);
    const std::optional<sim::Dialog_Area> longer = sim::open_dialog_area();
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->w, one_line->w);
    EXPECT_GT(longer->h, one_line->h);
}

}  // namespace

// The orientation dialog.
#include <gtest/gtest.h>

#include <vector>

#include "sim.h"

namespace {

// The tests open the orientation box, answer it through sim::rotate_choose or sim::rotate_cancel,
// and read from chosen what the handler was told. The list outlives a test, so the fixture empties
// it.
std::vector<int> chosen;
void rotation_handler(int orientation) {
    chosen.push_back(orientation);
}

class Rotate_Box_Test : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset(600, 800);
        chosen.clear();
    }
};

TEST_F(Rotate_Box_Test, ChoosingAnOrientationAnswersIt) {
    for (int orientation = 0; orientation < 4; ++orientation) {
        OpenRotateBox(rotation_handler);
        ASSERT_TRUE(sim::rotate_box_open());
        EXPECT_TRUE(sim::rotate_choose(orientation));
        EXPECT_FALSE(sim::rotate_box_open());
    }
    EXPECT_EQ(chosen, std::vector<int>({0, 1, 2, 3}));
    // Choosing only reports the orientation to the handler; the screen itself must stay at 0.
    EXPECT_EQ(GetOrientation(), 0) << "turning the screen is the application's";
}

TEST_F(Rotate_Box_Test, OnlyTheFourOrientationsCanBeChosen) {
    OpenRotateBox(rotation_handler);
    EXPECT_FALSE(sim::rotate_choose(4));
    EXPECT_FALSE(sim::rotate_choose(-1));
    // A refused value neither closes the box nor calls the handler.
    EXPECT_TRUE(sim::rotate_box_open());
    EXPECT_TRUE(chosen.empty());
}

TEST_F(Rotate_Box_Test, CancelClosesWithoutAnswer) {
    OpenRotateBox(rotation_handler);
    sim::rotate_cancel();
    EXPECT_FALSE(sim::rotate_box_open());
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(sim::rotate_choose(1)) << "nothing is open";
}

TEST_F(Rotate_Box_Test, DrawnOnThePanel) {
    // Pushes the blank screen first, so black found later on the middle row comes from the box.
    SoftUpdate();
    OpenRotateBox(rotation_handler);
    EXPECT_EQ(sim::panel_pixel(300, 400), 255) << "inside the box";
    bool dark = false;
    // Scans row 400 from the left and stops at the first black pixel, so the test does not depend
    // on the box's width.
    for (int x = 0; x < 600 && !dark; ++x) dark = sim::panel_pixel(x, 400) == 0;
    EXPECT_TRUE(dark) << "the box's border crosses the middle row";
}

}  // namespace

#include "input/button_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim.h"
#include "support/fake_messenger.h"

namespace {

struct Key_Case {
    int type;
    int key;
    int count;
    // What handle() returns: 1 for an event it acted on, 0 for one it left alone.
    int answer;
    std::string sent_upright;    // what orientations 0 and 3 send; empty for nothing
    std::string sent_landscape;  // what orientations 1 and 2 send
};

// A key acts at its release only with count 0, meaning it was not held, and at a repeat only with
// count 1. The menu position 300 400 is half of the 600 by 800 screen set up below.
const Key_Case key_cases[] = {
    {EVT_KEYRELEASE, 23, 0, 1, "Show_Keyboard ", "Show_Keyboard "},
    {EVT_KEYRELEASE, 24, 0, 1, "Show_Menu 300 400", "Toggle_Recording"},
    {EVT_KEYRELEASE, 25, 0, 1, "Toggle_Recording", "Show_Menu 300 400"},
    {EVT_KEYREPEAT, 24, 1, 1, "Change_Font_Size -1", "Change_Font_Size 1"},
    {EVT_KEYREPEAT, 25, 1, 1, "Change_Font_Size 1", "Change_Font_Size -1"},
    {EVT_KEYREPEAT, 25, 2, 0, "", ""},
    {EVT_KEYREPEAT, 24, 7, 0, "", ""},
    {EVT_KEYREPEAT, 25, 0, 0, "", ""},
    {EVT_KEYRELEASE, 25, 3, 0, "", ""},
    {EVT_KEYRELEASE, 24, 1, 0, "", ""},
    {EVT_KEYRELEASE, 23, 2, 0, "", ""},
    {EVT_KEYREPEAT, 23, 1, 0, "", ""},
    {EVT_KEYPRESS, 23, 0, 0, "", ""},
    {EVT_KEYPRESS, 24, 0, 0, "", ""},
    {EVT_KEYPRESS, 25, 0, 0, "", ""},
    {27, 24, 0, 0, "", ""},
    {EVT_KEYRELEASE, 22, 0, 0, "", ""},
    {EVT_KEYRELEASE, 99, 0, 0, "", ""},
    {EVT_KEYREPEAT, 26, 1, 0, "", ""},
};

class Button_Handler_Test : public testing::Test {
protected:
    void SetUp() override {
        sim::reset(600, 800);
        fake::clear();
    }

    Fake_Messenger messenger;
};

TEST_F(Button_Handler_Test, KeysInEveryOrientation) {
    for (int orientation = 0; orientation < 4; ++orientation) {
        const bool landscape = orientation == 1 || orientation == 2;
        for (const Key_Case& c : key_cases) {
            SCOPED_TRACE("orientation " + std::to_string(orientation) + ", type " +
                         std::to_string(c.type) + ", key " + std::to_string(c.key) + ", count " +
                         std::to_string(c.count));
            // Drops the lines of the previous case, as the recording otherwise keeps growing
            // through the loops.
            fake::clear();
            Button_Handler buttons(messenger, orientation);
            EXPECT_EQ(buttons.handle(c.type, c.key, c.count), c.answer);
            const std::string& line = landscape ? c.sent_landscape : c.sent_upright;
            // An empty string must become an empty list, not a list with one empty line, to match
            // a messenger that received nothing.
            const std::vector<std::string> expected =
                line.empty() ? std::vector<std::string>{} : std::vector<std::string>{line};
            EXPECT_EQ(fake::sent(), expected);
        }
    }
}

TEST_F(Button_Handler_Test, FactorInOrientationSwapsOnlyTheMenuAndRecordingKeys) {
    Button_Handler upright(messenger, 0);
    Button_Handler landscape(messenger, 2);
    // Keys other than 24 and 25 come back unchanged in both orientations, including 23, which has
    // a role of its own.
    for (int key : {22, 23, 26, 100}) {
        EXPECT_EQ(upright.factor_in_orientation(key), key);
        EXPECT_EQ(landscape.factor_in_orientation(key), key);
    }
    EXPECT_EQ(landscape.factor_in_orientation(24), 25);
    EXPECT_EQ(landscape.factor_in_orientation(25), 24);
}

TEST_F(Button_Handler_Test, HoldingAKeyChangesTheFontOnceAndItsReleaseDoesNothing) {
    Button_Handler buttons(messenger, 0);
    EXPECT_EQ(buttons.handle(EVT_KEYPRESS, 25, 0), 0);
    // Of the repeats 1 to 4 only the first changes the font. The release then carries count 4 and
    // must not open the recording toggle as a short press would.
    for (int count = 1; count <= 4; ++count) buttons.handle(EVT_KEYREPEAT, 25, count);
    EXPECT_EQ(buttons.handle(EVT_KEYRELEASE, 25, 4), 0);
    EXPECT_EQ(fake::sent(), std::vector<std::string>{"Change_Font_Size 1"});
}

TEST_F(Button_Handler_Test, TheSwapFollowsANewOrientation) {
    Button_Handler buttons(messenger, 0);
    // The handler was built upright, so key 24 would open the menu. Orientation 1 turns it into
    // the recording key, and orientation 3 turns it back.
    buttons.set_orientation(1);
    EXPECT_EQ(buttons.handle(EVT_KEYRELEASE, 24, 0), 1);
    buttons.set_orientation(3);
    EXPECT_EQ(buttons.handle(EVT_KEYRELEASE, 24, 0), 1);
    EXPECT_EQ(fake::sent(), (std::vector<std::string>{"Toggle_Recording", "Show_Menu 300 400"}));
}

TEST_F(Button_Handler_Test, TheMenuOpensAtTheCentreOfTheCurrentScreen) {
    // Odd sizes show the rounding: 601 / 2 gives 300 and 799 / 2 gives 399.
    sim::reset(601, 799);
    Button_Handler buttons(messenger, 0);
    buttons.handle(EVT_KEYRELEASE, 24, 0);
    EXPECT_EQ(fake::sent(), std::vector<std::string>{"Show_Menu 300 399"});
}

}  // namespace

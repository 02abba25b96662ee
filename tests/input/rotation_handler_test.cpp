#include "input/rotation_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/logger.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"

namespace {

using Lines = std::vector<std::string>;

class Rotation_Handler_Test : public testing::Test {
protected:
    void SetUp() override {
        sim::reset(600, 800);
        fake::clear();
    }

    Temp_Root root;
    Logger logger;
    Config config{logger};
    Fake_Messenger messenger;
};

TEST_F(Rotation_Handler_Test, TheChosenOrientationPassesOnUnchanged) {
    for (int orientation = 0; orientation < 4; ++orientation) {
        SCOPED_TRACE(orientation);
        sim::reset(600, 800);
        fake::clear();
        Rotation_Handler rotation(messenger, config);
        rotation.show();
        ASSERT_TRUE(sim::rotate_box_open());
        sim::rotate_choose(orientation);
        EXPECT_EQ(fake::sent(), Lines{"Set_Orientation " + std::to_string(orientation)});
    }
}

TEST_F(Rotation_Handler_Test, TheCurrentOrientationIsPassedOnToo) {
    SetOrientation(2);
    Rotation_Handler rotation(messenger, config);
    rotation.show();
    sim::rotate_choose(GetOrientation());
    EXPECT_EQ(fake::sent(), Lines{"Set_Orientation 2"});
}

TEST_F(Rotation_Handler_Test, AnyValueTheDialogAnswersPassesOn) {
    Rotation_Handler rotation(messenger, config);
    // No dialog is open here: constructing the handler is enough for the static callback to reach
    // it.
    Rotation_Handler::static_rotation_handler(-1);
    EXPECT_EQ(fake::sent(), Lines{"Set_Orientation -1"});
}

TEST_F(Rotation_Handler_Test, ALateCallbackAfterTeardownDoesNothing) {
    auto rotation = std::make_unique<Rotation_Handler>(messenger, config);
    // Destroying the handler has to clear the static pointer, or the callback below would use a
    // dead object.
    rotation.reset();
    EXPECT_EQ(Rotation_Handler::s_handling_rotation, nullptr);
    Rotation_Handler::static_rotation_handler(1);
    EXPECT_EQ(fake::sent(), Lines{});
}

}  // namespace

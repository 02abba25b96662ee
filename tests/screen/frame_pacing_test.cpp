// When each kind of screen draws the output it takes, under the manual clock:
// at once after a quiet interval, at most once an interval while output
// streams in, at once when the user wrote to the shell, and at once before
// the terminal closes, updates that wait for their place included.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "config/config.h"
#include "config/logger.h"
#include "display/display.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"
#include "vt/emulated_screen.h"

namespace {

constexpr int interval = 100;

class Frame_Pacing_Test : public ::testing::TestWithParam<bool> {
protected:
    Frame_Pacing_Test() {
        sim::reset();
        fake::clear();
        root.write_config("font_name: sim:mono\nfont_size: 20\ncheck_interval: " +
                          std::to_string(interval) + (GetParam() ? "\nemulation: vt\n" : "\n"));
        Config config(logger);
        if (GetParam()) {
            screen = std::make_unique<Emulated_Screen>(messenger, config);
        } else {
            screen = std::make_unique<Display>(messenger, config);
        }
        sim::advance(0);
    }

    // Output taken now: whether it asked for a repaint at once.
    bool drawn_at_once(const std::string& text) {
        const int before = sim::repaint_requests();
        screen->add_text(text);
        const bool asked = sim::repaint_requests() > before;
        // Drawn as the repaint asked for would draw it.
        if (sim::repaint_pending()) screen->redraw();
        sim::deliver_repaint();
        return asked;
    }

    Temp_Root root;
    Logger logger;
    Fake_Messenger messenger;
    std::unique_ptr<Screen> screen;
};

TEST_P(Frame_Pacing_Test, StreamingOutputIsDrawnAtMostOnceAnInterval) {
    EXPECT_TRUE(drawn_at_once("first\n")) << "after a quiet interval";
    sim::advance(10);
    EXPECT_FALSE(drawn_at_once("second\n"));
    EXPECT_FALSE(drawn_at_once("third\n"));
    const int before = sim::repaint_requests();
    sim::advance(interval - 11);
    EXPECT_EQ(sim::repaint_requests(), before);
    sim::advance(1);
    EXPECT_EQ(sim::repaint_requests(), before + 1) << "one frame for both";
    sim::advance(2 * interval);
    EXPECT_EQ(sim::repaint_requests(), before + 1) << "nothing more came";
    EXPECT_TRUE(drawn_at_once("later\n"));
}

TEST_P(Frame_Pacing_Test, OutputAfterTheUserWroteIsDrawnAtOnceWithWhatWaited) {
    EXPECT_TRUE(drawn_at_once("prompt$ "));
    sim::advance(10);
    EXPECT_FALSE(drawn_at_once("more"));
    const int before = sim::repaint_requests();
    screen->user_wrote("");
    EXPECT_EQ(sim::repaint_requests(), before) << "not before the answer";
    sim::advance(1);
    EXPECT_TRUE(drawn_at_once("k")) << "the echo";
    sim::advance(1000);
    EXPECT_TRUE(sim::last_frame()->draws("more"));
}

// Drawing it at once would hold off the read of the shell's answer.
TEST_P(Frame_Pacing_Test, WhatTheScreenShowsOfAWriteWaitsForTheAnswer) {
    EXPECT_TRUE(drawn_at_once("prompt$ "));
    sim::advance(1000);
    const int before = sim::repaint_requests();
    screen->user_wrote("ls\n");
    EXPECT_EQ(sim::repaint_requests(), before);
    sim::advance(1);
    EXPECT_TRUE(drawn_at_once("bin\n")) << "the answer";
    EXPECT_TRUE(sim::last_frame()->draws("ls"));
    EXPECT_TRUE(sim::last_frame()->draws("bin"));
}

TEST_P(Frame_Pacing_Test, WhatTheScreenShowsOfAWriteIsDrawnSoonWithoutAnAnswer) {
    EXPECT_TRUE(drawn_at_once("prompt$ "));
    sim::advance(1000);
    const int before = sim::repaint_requests();
    screen->user_wrote("sleep 5\n");
    sim::advance(9);
    EXPECT_EQ(sim::repaint_requests(), before);
    sim::advance(1);
    EXPECT_EQ(sim::repaint_requests(), before + 1);
    screen->redraw();
    EXPECT_TRUE(sim::last_frame()->draws("sleep 5"));
}

TEST_P(Frame_Pacing_Test, AFlushDrawsWhatWaitsAndSendsEveryUpdate) {
    EXPECT_TRUE(drawn_at_once("first\n"));
    sim::advance(10);
    EXPECT_FALSE(drawn_at_once("last words"));
    EXPECT_FALSE(sim::last_frame()->draws("last words"));
    screen->flush();
    EXPECT_TRUE(sim::last_frame()->draws("last words"));
}

INSTANTIATE_TEST_SUITE_P(BothScreens, Frame_Pacing_Test, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Emulated" : "Plain";
                         });

}  // namespace

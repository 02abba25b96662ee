// Each kind of screen while the reader hides the terminal, under the manual
// clock: output held asks for no repaint, and showing it again is one repaint
// of the whole screen, greys and all.
#include <gtest/gtest.h>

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

// Takes each kind of screen through being hidden and shown again, counting the repaints it asks
// for and the frames the simulator receives. The parameter picks the emulated screen or the plain
// one, and the constructor draws it once before a test begins. From there a test compares counts
// taken before and after an action, so whatever it does not mean to count has to happen before it
// takes them.
class Hidden_Screen_Test : public ::testing::TestWithParam<bool> {
protected:
    Hidden_Screen_Test() {
        sim::reset();
        fake::clear();
        root.write_config(std::string("font_name: sim:mono\nfont_size: 20\n") +
                          (GetParam() ? "emulation: vt\n" : ""));
        Config config(logger);
        if (GetParam()) {
            screen = std::make_unique<Emulated_Screen>(messenger, config);
        } else {
            screen = std::make_unique<Display>(messenger, config);
        }
        repaint();
        // Whatever the first drawing left on a timer within this time runs out here, before a test
        // takes its counts.
        sim::advance(2000);
    }

    // Draws as the repaint asked for would draw it.
    void repaint() {
        // A screen that asked for nothing is not drawn, so a missing request shows up as a missing
        // frame.
        if (sim::repaint_pending()) screen->redraw();
        sim::deliver_repaint();
    }

    Temp_Root root;
    Logger logger;
    Fake_Messenger messenger;
    // Declared last and so destroyed first, while the messenger it was built with still exists.
    std::unique_ptr<Screen> screen;
};

TEST_P(Hidden_Screen_Test, HeldOutputAsksForNoRepaintAndTheReturnRepaintsTheWholeScreenOnce) {
    screen->suspend_redraws(true, irect{});
    // Counted after suspending, so only what is asked for while hidden can raise it.
    const int asked = sim::repaint_requests();
    const size_t pushed = sim::frames().size();
    for (int i = 0; i < 5; ++i) {
        screen->add_text("while-hidden-" + std::to_string(i) + "\n");
        sim::advance(300);
    }
    screen->rotate(1);
    EXPECT_EQ(sim::repaint_requests(), asked) << "a repaint asked while hidden";
    EXPECT_EQ(sim::frames().size(), pushed);

    // Five pieces of output and a turn have piled up by now, and together they may cost one
    // request.
    screen->show_again();
    EXPECT_EQ(sim::repaint_requests(), asked + 1);
    repaint();
    // Stops the test here on failure, as back() below needs a frame to exist.
    ASSERT_EQ(sim::frames().size(), pushed + 1) << "one update";
    const sim::Frame& frame = sim::frames().back();
    EXPECT_EQ(frame.update.kind, sim::Update::Kind::Partial) << "greyscale, no flash";
    EXPECT_EQ(frame.update.w, sim::panel_width());
    EXPECT_EQ(frame.update.h, sim::panel_height());
    EXPECT_EQ(frame.orientation, 1) << "turned while hidden";
    EXPECT_TRUE(frame.draws("while-hidden-4"));
    sim::advance(3000);
    EXPECT_EQ(sim::frames().size(), pushed + 1) << "nothing after it";
}

INSTANTIATE_TEST_SUITE_P(Screens, Hidden_Screen_Test, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Emulated" : "Plain"; });

}  // namespace

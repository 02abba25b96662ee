// What the menu and the keyboard do alike on the plain view and on the
// emulated screen, with a real shell.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app_fixture.h"
#include "core/event_handler.h"

namespace {

// Each test runs once per value in the instantiation at the end, and start() writes that value
// into the configuration. So an expectation here has to hold on both views.
class Both_Screens_Test : public App_Test, public ::testing::WithParamInterface<const char*> {
protected:
    // gtest runs TearDown even after a failed ASSERT, so the application is stopped before the
    // next parameter starts it again.
    void TearDown() override { sim::stop(); }

    void start() {
        configure("/bin/sh", std::string("emulation: ") + GetParam() + "\n");
        sim::start(event_handler);
    }

    // A tap in the text, which opens the keyboard.
    static void tap_text() {
        sim::send_event(EVT_POINTERDOWN, 300, 300);
        sim::send_event(EVT_POINTERUP, 300, 300);
    }

    // Types a line on the keyboard that a tap in the text opens, and confirms it.
    static void run(const std::string& line) {
        // A failed ASSERT in this helper returns from run() alone; the calling test goes on.
        tap_text();
        ASSERT_TRUE(sim::keyboard_open());
        // The plain view opens the keyboard with the last command in it, the emulated one opens it
        // empty. Erasing first makes the typed line the whole line on both.
        sim::keyboard_erase();
        sim::keyboard_type(line);
        sim::keyboard_confirm();
    }
};

TEST_P(Both_Screens_Test, RefreshScreenIsOneFullUpdateOfTheWholePanel) {
    start();
    run("echo ready-"
        "now");
    ASSERT_TRUE(pump_until([] { return frame_draws("ready-now"); }));
    // The condition never holds, so this waits out the full 300 and lets late shell output be
    // drawn before frames are counted.
    pump_until([] { return false; }, 300);
    sim::send_event(EVT_KEYRELEASE, IV_KEY_PREV, 0);
    ASSERT_TRUE(sim::menu_open());
    // Counted with the menu already open, so that only what the menu entry causes is measured.
    const size_t before = sim::frames().size();
    ASSERT_TRUE(sim::menu_choose_path("Refresh screen"));
    sim::advance(0);
    ASSERT_EQ(sim::frames().size(), before + 1) << "one update";
    const sim::Frame& frame = sim::frames().back();
    EXPECT_EQ(frame.update.kind, sim::Update::Kind::Full);
    EXPECT_EQ(frame.update.x, 0);
    EXPECT_EQ(frame.update.y, 0);
    EXPECT_EQ(frame.update.w, screen_width);
    EXPECT_EQ(frame.update.h, screen_height);
    EXPECT_TRUE(frame.draws("ready-now")) << "the text is drawn anew";
    run("echo after-"
        "refresh");
    ASSERT_TRUE(pump_until([] { return frame_draws("after-refresh"); }));
    EXPECT_NE(sim::frames().back().update.kind, sim::Update::Kind::Full) << "only once";
}

TEST_P(Both_Screens_Test, TheKeyboardOpensAwayFromThePrompt) {
    start();
    run("echo near-"
        "top");
    ASSERT_TRUE(pump_until([] { return frame_draws("near-top"); }));
    pump_until([] { return false; }, 300);
    tap_text();
    std::optional<sim::Dialog_Area> area = sim::open_dialog_area();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->kind, "keyboard");
    EXPECT_EQ(area->y + area->h, screen_height)
        << "the prompt is at the top: the keyboard at the bottom";
    sim::keyboard_cancel();

    // Sixty rows are more than the panel holds, so the prompt ends up at the bottom.
    run("seq -f row%g 1 60");
    ASSERT_TRUE(pump_until([] { return frame_draws("row60"); }));
    pump_until([] { return false; }, 300);
    tap_text();
    area = sim::open_dialog_area();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->y, 0) << "the prompt is at the bottom: the keyboard at the top";
    sim::keyboard_cancel();
}

INSTANTIATE_TEST_SUITE_P(Screens, Both_Screens_Test, ::testing::Values("none", "vt"));

}  // namespace

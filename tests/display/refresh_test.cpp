// Panel updates: every Nth is a full one with full_refresh; the emulated
// screen updates only the rectangle it redrew, everything after a dialog or
// a repaint the platform asked for itself.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/logger.h"
#include "display/display.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"
#include "vt/emulated_screen.h"

namespace {

using Kind = sim::Update::Kind;

class Refresh_Test : public ::testing::Test {
protected:
    Refresh_Test() {
        sim::reset();
        fake::clear();
    }

    Screen& build(const std::string& settings) {
        root.write_config(settings + "font_name: sim:mono\nfont_size: 20\n");
        Config config(logger);
        if (config.emulating()) {
            screen = std::make_unique<Emulated_Screen>(messenger, config);
        } else {
            screen = std::make_unique<Display>(messenger, config);
        }
        return *screen;
    }

    // The kinds of update that four changes of text bring, each drawn at once.
    std::vector<Kind> four_updates(Screen& shown) {
        std::vector<Kind> kinds;
        for (int n = 0; n < 4; ++n) {
            shown.add_text("line " + std::to_string(n) + "\n");
            shown.redraw();
            kinds.push_back(sim::last_frame()->update.kind);
        }
        return kinds;
    }

    Temp_Root root;
    Logger logger;
    Messenger messenger;
    std::unique_ptr<Screen> screen;
};

TEST_F(Refresh_Test, EveryNthUpdateIsFull) {
    const struct {
        const char* settings;
        std::vector<Kind> kinds;
    } cases[] = {
        {"", {Kind::Soft, Kind::Soft, Kind::Soft, Kind::Soft}},
        {"full_refresh: 1\n", {Kind::Full, Kind::Full, Kind::Full, Kind::Full}},
        {"full_refresh: 3\n", {Kind::Soft, Kind::Soft, Kind::Full, Kind::Soft}},
        {"emulation: vt\n", {Kind::Partial, Kind::Partial, Kind::Partial, Kind::Partial}},
        {"emulation: vt\nfull_refresh: 2\n",
         {Kind::Partial, Kind::Full, Kind::Partial, Kind::Full}},
    };
    for (const auto& c : cases) {
        sim::reset();
        Screen& shown = build(c.settings);
        EXPECT_EQ(four_updates(shown), c.kinds) << c.settings;
    }
}

TEST_F(Refresh_Test, TheEmulatedScreenUpdatesTheRowsItRedrew) {
    Screen& shown = build("emulation: vt\n");
    shown.add_text("one\r\n");
    shown.redraw();
    shown.add_text("two");
    shown.redraw();
    const sim::Update& update = sim::last_frame()->update;
    EXPECT_EQ(update.kind, Kind::Partial);
    EXPECT_EQ(update.x, 10);
    EXPECT_EQ(update.y, 30);
    EXPECT_EQ(update.w, 738);
    EXPECT_EQ(update.h, 20);
}

TEST_F(Refresh_Test, NothingChangedMeansNoUpdateUnlessThePlatformAsks) {
    Screen& shown = build("emulation: vt\n");
    shown.add_text("text");
    shown.redraw();
    const size_t frames = sim::frames().size();
    shown.shift(0);  // moves nothing, asks nothing
    shown.redraw();  // the platform's own repaint: everything
    ASSERT_EQ(sim::frames().size(), frames + 1);
    EXPECT_EQ(sim::last_frame()->update.h, 1024);
    EXPECT_TRUE(sim::last_frame()->draws("text"));
}

TEST_F(Refresh_Test, AClosedDialogHasEverythingRedrawn) {
    Screen& shown = build("emulation: vt\n");
    shown.add_text("under the dialog");
    shown.redraw();
    shown.suspend_redraws(true);
    shown.add_text("!");
    shown.redraw();
    const size_t frames = sim::frames().size();
    shown.suspend_redraws(false);
    EXPECT_TRUE(sim::repaint_pending());
    shown.redraw();
    ASSERT_EQ(sim::frames().size(), frames + 1);
    EXPECT_EQ(sim::last_frame()->update.y, 0);
    EXPECT_EQ(sim::last_frame()->update.h, 1024);
    EXPECT_TRUE(sim::last_frame()->draws("under the dialog!"));
}

TEST_F(Refresh_Test, TheRecordingMarkStaysOverRedrawnTopRows) {
    Screen& shown = build("emulation: vt\n");
    shown.redraw();
    shown.recording_state_change(true);
    // The mark's lines, each counted once however often it was drawn.
    const auto mark_lines = [] {
        std::set<std::vector<int>> lines;
        for (const sim::Draw_Call& call : sim::last_frame()->calls) {
            if (call.kind == sim::Draw_Call::Kind::Line && call.x >= 758 - 30 && call.y >= 10 &&
                call.y2 <= 30) {
                lines.insert({call.x, call.y, call.y2});
            }
        }
        return static_cast<int>(lines.size());
    };
    EXPECT_EQ(mark_lines(), 20);

    shown.add_text("a line long enough to reach under the recording mark on the right");
    shown.redraw();
    EXPECT_EQ(mark_lines(), 20);
    const sim::Update& top = sim::last_frame()->update;
    EXPECT_EQ(top.x + top.w, 758) << "the update takes the mark in";
    EXPECT_EQ(top.y, 10);

    shown.add_text("\033[30;1H");
    shown.redraw();
    shown.add_text("far below");
    shown.redraw();
    EXPECT_GE(sim::last_frame()->update.y, 10 + 28 * 20) << "the mark needs no update here";
}

}  // namespace

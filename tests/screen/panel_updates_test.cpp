// What each kind of screen sends to the panel for what a person sees happen:
// the rows or cells that changed, a closed keyboard's area, the recording
// mark, and the greys that come back on the drawn panel after a quiet moment.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/config.h"
#include "config/logger.h"
#include "display/display.h"
#include "screen/waveforms.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"
#include "vt/emulated_screen.h"

namespace {

using Kind = sim::Update::Kind;

class Panel_Updates_Test : public ::testing::Test {
protected:
    Panel_Updates_Test() {
        sim::reset();
        fake::clear();
    }

    Screen& build(const std::string& settings) {
        root.write_config(settings + "font_name: sim:mono\nfont_size: 20\n");
        Config config(logger);
        // The configuration just written decides which kind of screen a test gets, so the same
        // test body can run on both.
        if (config.emulating()) {
            screen = std::make_unique<Emulated_Screen>(messenger, config);
        } else {
            screen = std::make_unique<Display>(messenger, config);
        }
        return *screen;
    }

    // Shows text and lets the screen settle, greys restored and all.
    void show(const std::string& text) {
        screen->add_text(text);
        screen->redraw();
        // Twice the quiet time, so that the greys have already come back. Otherwise that late
        // update would be counted among those a test measures next.
        sim::advance(Waveforms::quiet_ms * 2);
    }

    // The updates since frame `first`.
    static std::vector<sim::Update> updates_since(size_t first) {
        std::vector<sim::Update> updates;
        for (size_t n = first; n < sim::frames().size(); ++n)
            updates.push_back(sim::frames()[n].update);
        return updates;
    }

    Temp_Root root;
    Logger logger;
    Messenger messenger;
    std::unique_ptr<Screen> screen;
};

TEST_F(Panel_Updates_Test, GreysComeBackOnThePanelAfterAQuietMoment) {
    // Set up without build(), because this test needs a font with grey edges.
    root.write_config("font_name: DejaVu Sans Mono\nfont_size: 24\nemulation: vt\n");
    Config config(logger);
    screen = std::make_unique<Emulated_Screen>(messenger, config);
    show("$ ");
    screen->add_text("echo antialiased");
    screen->redraw();
    const sim::Update update = sim::last_frame()->update;
    ASSERT_EQ(update.kind, Kind::PartialBW);
    int greys = 0;
    bool wrong_on_panel = false;
    for (int y = update.y; y < update.y + update.h; ++y) {
        for (int x = update.x; x < update.x + update.w; ++x) {
            const int drawn = sim::buffer_pixel(x, y);
            const int shown = sim::panel_pixel(x, y);
            if (drawn != 0 && drawn != 255) ++greys;
            EXPECT_TRUE(shown == 0 || shown == 255) << x << "," << y;
            // One differing pixel is enough. It shows that the panel really lacks the greys at
            // this point, so the match checked after the quiet moment is not there from the start.
            wrong_on_panel = wrong_on_panel || shown != drawn;
        }
    }
    ASSERT_GT(greys, 0) << "the font draws its edges in greys";
    EXPECT_TRUE(wrong_on_panel);

    sim::advance(Waveforms::quiet_ms);
    EXPECT_EQ(sim::last_frame()->update.kind, Kind::Partial);
    for (int y = update.y; y < update.y + update.h; ++y) {
        for (int x = update.x; x < update.x + update.w; ++x) {
            ASSERT_EQ(sim::panel_pixel(x, y), sim::buffer_pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(Panel_Updates_Test, AClosedKeyboardHasOnlyItsAreaSent) {
    for (const char* settings : {"emulation: vt\n", ""}) {
        SCOPED_TRACE(settings);
        sim::reset();
        Screen& shown = build(settings);
        show("some output\n");
        // The full width and the bottom 424 rows: 600 + 424 = 1024, the height of the screen.
        const irect keyboard{0, 600, 758, 424, 0};
        shown.suspend_redraws(true, irect{});
        shown.add_text("more\n");  // waits for the keyboard to close
        shown.redraw();
        // Taken after the suspended redraw, so that only what closing the keyboard sends is
        // counted.
        const size_t first = sim::frames().size();
        shown.suspend_redraws(false, keyboard);
        shown.redraw();
        const std::vector<sim::Update> updates = updates_since(first);
        ASSERT_FALSE(updates.empty());
        for (const sim::Update& update : updates) {
            const bool in_keyboard = update.y >= keyboard.y;
            // The new text is near the top, so its update has to start above 100 and be at most 60
            // high. An update of the whole screen starts above the keyboard and is far taller than
            // 60, so it fails both conditions.
            const bool the_new_line = update.y < 100 && update.h <= 60;
            EXPECT_TRUE(in_keyboard || the_new_line)
                << update.x << " " << update.y << " " << update.w << " " << update.h;
        }
    }
}

TEST_F(Panel_Updates_Test, ThePlainViewSendsTheRowsThatChangedAndEverythingWhenItScrolls) {
    Screen& shown = build("");
    show("one\n");
    size_t first = sim::frames().size();
    shown.add_text("two\n");
    shown.redraw();
    std::vector<sim::Update> updates = updates_since(first);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].kind, Kind::PartialBW);
    // The text starts 10 down and a row is 20 high, so the second row covers 30 to 49.
    EXPECT_EQ(updates[0].y, 10 + 20) << "the second row only";
    EXPECT_EQ(updates[0].h, 20);

    std::string screenful;
    // Sixty rows of 20 need 1200 pixels, more than the 1024 of the screen, so the view is full and
    // the next line makes it scroll.
    for (int n = 0; n < 60; ++n) screenful += "line " + std::to_string(n) + "\n";
    show(screenful);
    first = sim::frames().size();
    shown.add_text("one more\n");
    shown.redraw();
    updates = updates_since(first);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_LE(updates[0].y, 10);
    EXPECT_GE(updates[0].y + updates[0].h, 1024 - 10) << "a scroll changes every row";
}

TEST_F(Panel_Updates_Test, TheRecordingMarkSendsOnlyItsArea) {
    for (const char* settings : {"emulation: vt\n", ""}) {
        SCOPED_TRACE(settings);
        sim::reset();
        Screen& shown = build(settings);
        show("a line\n");
        for (const bool on : {true, false}) {
            const size_t first = sim::frames().size();
            // No redraw() follows: the call itself has to send the mark, as exactly one update.
            shown.recording_state_change(on);
            const std::vector<sim::Update> updates = updates_since(first);
            ASSERT_EQ(updates.size(), 1u);
            EXPECT_EQ(updates[0].x, 758 - 30);
            EXPECT_EQ(updates[0].y, 10);
            EXPECT_EQ(updates[0].w, 30);
            EXPECT_EQ(updates[0].h, 21);
            // A point inside the mark's area, one pixel from its left edge: black while recording,
            // white again afterwards, so switching off must also clear the panel.
            EXPECT_EQ(sim::panel_pixel(758 - 29, 20), on ? 0 : 255);
        }
    }
}

}  // namespace

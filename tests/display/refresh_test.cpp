// Panel updates: every Nth is a full one with full_refresh; each kind of
// screen sends the cells or rows that changed, on the fitting kind, a closed
// keyboard's area, the recording mark's, everything for a repaint the
// platform asked for itself, and the greys back after a quiet moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/logger.h"
#include "display/display.h"
#include "screen/update_queue.h"
#include "screen/waveforms.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"
#include "vt/emulated_screen.h"

namespace {

using Kind = sim::Update::Kind;

// Runs the same checks on either kind of screen through the Screen interface. The screen is
// declared last and so destroyed first, before the messenger and logger it was given.
class Refresh_Test : public ::testing::Test {
protected:
    Refresh_Test() {
        sim::reset();
        fake::clear();
    }

    // The settings decide which screen is built: the emulated one if the Config says it is
    // emulating, otherwise the plain Display.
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

    // Redraws, and lets the updates it sent end, so that the next one's
    // place on the panel is free.
    static void redraw(Screen& shown) {
        shown.redraw();
        sim::advance(Waveform_Times{}.full_ms + Update_Queue::settle_ms);
    }

    // The kinds of update that four changes of text bring, each drawn at once.
    std::vector<Kind> four_updates(Screen& shown) {
        std::vector<Kind> kinds;
        // Each change is redrawn before the next is added; several changes before one redraw would
        // be sent together and the count toward a full update would differ.
        for (int n = 0; n < 4; ++n) {
            shown.add_text("line " + std::to_string(n) + "\n");
            redraw(shown);
            kinds.push_back(sim::last_frame()->update.kind);
        }
        return kinds;
    }

    // Shows text and lets the screen settle, greys restored and all.
    void show(const std::string& text) {
        // The wait is twice the quiet time, so that the update restoring the greys falls before a
        // test starts counting frames.
        screen->add_text(text);
        screen->redraw();
        sim::advance(Waveforms::quiet_ms * 2);
    }

    // The updates since frame `first`.
    static std::vector<sim::Update> updates_since(size_t first) {
        // The argument is the number of frames before the action under test, which is the index of
        // the first new one. The result is empty when nothing was drawn.
        std::vector<sim::Update> updates;
        for (size_t n = first; n < sim::frames().size(); ++n) {
            updates.push_back(sim::frames()[n].update);
        }
        return updates;
    }

    Temp_Root root;
    Logger logger;
    Fake_Messenger messenger;
    std::unique_ptr<Screen> screen;
};

TEST_F(Refresh_Test, EveryNthUpdateIsFull) {
    // With full_refresh at 3 the third update is full and the count starts again, so the fourth is
    // partial. Without the setting no full update comes.
    const struct {
        const char* settings;
        std::vector<Kind> kinds;
    } cases[] = {
        {"", {Kind::PartialBW, Kind::PartialBW, Kind::PartialBW, Kind::PartialBW}},
        {"full_refresh: 1\n", {Kind::Full, Kind::Full, Kind::Full, Kind::Full}},
        {"full_refresh: 3\n", {Kind::PartialBW, Kind::PartialBW, Kind::Full, Kind::PartialBW}},
        {"emulation: vt\n", {Kind::PartialBW, Kind::PartialBW, Kind::PartialBW, Kind::PartialBW}},
        {"emulation: vt\nfull_refresh: 2\n",
         {Kind::PartialBW, Kind::Full, Kind::PartialBW, Kind::Full}},
    };
    for (const auto& c : cases) {
        sim::reset();
        Screen& shown = build(c.settings);
        EXPECT_EQ(four_updates(shown), c.kinds) << c.settings;
    }
}

TEST_F(Refresh_Test, TheEmulatedScreenUpdatesTheCellsThatChangedInBlackAndWhite) {
    Screen& shown = build("emulation: vt\n");
    // The emulated terminal needs the carriage return: a line feed by itself moves the cursor down
    // and leaves its column.
    shown.add_text("one\r\n");
    redraw(shown);
    const size_t frames = sim::frames().size();
    shown.add_text("two");
    redraw(shown);
    ASSERT_EQ(sim::frames().size(), frames + 1);
    const sim::Update& update = sim::last_frame()->update;
    EXPECT_EQ(update.kind, Kind::PartialBW);
    EXPECT_EQ(update.x, 10 - 1) << "row 2's cells 1 to 4 (the cursor's), and a pixel beyond";
    EXPECT_EQ(update.y, 30);
    // Three letters and the cursor's cell are 48 pixels, and one pixel on each side makes 50,
    // starting at 9. The height gets no such margin.
    EXPECT_EQ(update.w, 4 * 12 + 2);
    EXPECT_EQ(update.h, 20);
}

// A monochrome update would take the shades and the greys to black or white
// until the screen was quiet again.
TEST_F(Refresh_Test, TheEmulatedScreenUpdatesGreysOnAGreyscaleUpdate) {
    // Full blocks and line drawing are pure black, so the fast black and white update does for
    // them. The shade characters and the coloured text are shown in greys and need the Partial
    // kind.
    const struct {
        const char* text;
        Kind kind;
    } cases[] = {
        {"plain", Kind::PartialBW},
        {"\u2588\u2588 \u2500\u2502", Kind::PartialBW},
        {"\u2591\u2591", Kind::Partial},
        {"\u2592\u2592", Kind::Partial},
        {"\u2593\u2593", Kind::Partial},
        {"\033[34mblue\033[0m", Kind::Partial},
        {"\033[1;37;44m FOCUS \033[0m", Kind::Partial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sim::reset();
        Screen& shown = build("emulation: vt\n");
        shown.add_text("one\r\n");
        redraw(shown);
        const size_t frames = sim::frames().size();
        shown.add_text(c.text);
        redraw(shown);
        ASSERT_EQ(sim::frames().size(), frames + 1);
        EXPECT_EQ(sim::last_frame()->update.kind, c.kind);
    }
}

TEST_F(Refresh_Test, NothingChangedMeansNoUpdateUnlessThePlatformAsks) {
    Screen& shown = build("emulation: vt\n");
    shown.add_text("text");
    redraw(shown);
    const size_t frames = sim::frames().size();
    // The emulated screen asks for nothing when a shift moves nothing, unlike the plain view. A
    // redraw that the screen did not ask for is then taken as the platform's, which may have lost
    // the whole picture.
    shown.shift(0);  // moves nothing, asks nothing
    redraw(shown);   // the platform's own repaint: everything
    ASSERT_EQ(sim::frames().size(), frames + 1);
    EXPECT_EQ(sim::last_frame()->update.h, 1024);
    EXPECT_TRUE(sim::last_frame()->draws("text"));
}

TEST_F(Refresh_Test, AClosedDialogHasEverythingRedrawn) {
    Screen& shown = build("emulation: vt\n");
    shown.add_text("under the dialog");
    redraw(shown);
    shown.suspend_redraws(true, irect{});
    shown.add_text("!");
    redraw(shown);
    const size_t frames = sim::frames().size();
    // The empty rectangle gives no area that the dialog covered, so the whole screen is sent, with
    // the text that arrived meanwhile.
    shown.suspend_redraws(false, irect{});
    EXPECT_TRUE(sim::repaint_pending());
    redraw(shown);
    ASSERT_EQ(sim::frames().size(), frames + 1);
    EXPECT_EQ(sim::last_frame()->update.y, 0);
    EXPECT_EQ(sim::last_frame()->update.h, 1024);
    EXPECT_TRUE(sim::last_frame()->draws("under the dialog!"));
}

TEST_F(Refresh_Test, TheRecordingMarkStaysOverRedrawnTopRows) {
    Screen& shown = build("emulation: vt\n");
    redraw(shown);
    shown.recording_state_change(true);
    sim::advance(0);
    // The mark's lines, each counted once however often it was drawn.
    const auto mark_lines = [] {
        // A set drops repeated lines, since the mark may be drawn again over rows that were
        // redrawn beneath it. The conditions below keep to the mark's place, x from 728 and y from
        // 10 to 30.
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
    redraw(shown);
    EXPECT_EQ(mark_lines(), 20);
    const sim::Update& top = sim::last_frame()->update;
    // Text stays within the margin and ends at 748 at the latest, so a right edge of 758 shows
    // that the mark's area was joined to the row's.
    EXPECT_EQ(top.x + top.w, 758) << "the update takes the mark in";
    EXPECT_EQ(top.y, 10);

    // The cursor is moved and drawn first, so that clearing its old cell near the top is not part
    // of the update examined next. Row 30 starts at 10 + 29 * 20 = 590, and the limit of 570
    // allows one row above it.
    shown.add_text("\033[30;1H");
    redraw(shown);
    shown.add_text("far below");
    redraw(shown);
    EXPECT_GE(sim::last_frame()->update.y, 10 + 28 * 20) << "the mark needs no update here";
}

TEST_F(Refresh_Test, GreysComeBackOnThePanelAfterAQuietMoment) {
    root.write_config("font_name: DejaVu Sans Mono\nfont_size: 24\nemulation: vt\n");
    Config config(logger);
    screen = std::make_unique<Emulated_Screen>(messenger, config);
    // The prompt is shown and settled first, so the next update covers the typed text and the
    // panel's remaining greys are its own.
    show("$ ");
    screen->add_text("echo antialiased");
    screen->redraw();
    // A copy and not a reference: the area is needed again after the next update has become the
    // last frame.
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
            // The buffer holds the greys while the panel shows black or white. At least one pixel
            // must differ now, or the equality checked after the quiet time would prove nothing.
            wrong_on_panel = wrong_on_panel || shown != drawn;
        }
    }
    ASSERT_GT(greys, 0) << "the font draws its edges in greys";
    EXPECT_TRUE(wrong_on_panel);

    // Once the quiet time has passed without new text, a greyscale update sends the area again,
    // and the panel must match the buffer pixel for pixel.
    sim::advance(Waveforms::quiet_ms);
    EXPECT_EQ(sim::last_frame()->update.kind, Kind::Partial);
    for (int y = update.y; y < update.y + update.h; ++y) {
        for (int x = update.x; x < update.x + update.w; ++x) {
            ASSERT_EQ(sim::panel_pixel(x, y), sim::buffer_pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(Refresh_Test, AClosedKeyboardHasOnlyItsAreaSent) {
    for (const char* settings : {"emulation: vt\n", ""}) {
        SCOPED_TRACE(settings);
        sim::reset();
        Screen& shown = build(settings);
        show("some output\n");
        // The keyboard covers the lower part, from 600 to 600 + 424 = 1024. Its area is handed
        // over on closing, which lets the screen send that part instead of everything.
        const irect keyboard{0, 600, 758, 424, 0};
        shown.suspend_redraws(true, irect{});
        shown.add_text("more\n");  // waits for the keyboard to close
        shown.redraw();
        const size_t first = sim::frames().size();
        shown.suspend_redraws(false, keyboard);
        shown.redraw();
        const std::vector<sim::Update> updates = updates_since(first);
        ASSERT_FALSE(updates.empty());
        for (const sim::Update& update : updates) {
            const bool in_keyboard = update.y >= keyboard.y;
            // The added line is near the top, and up to three rows of 20 pixels are allowed for
            // it. Any other update outside the keyboard's area fails.
            const bool the_new_line = update.y < 100 && update.h <= 60;
            EXPECT_TRUE(in_keyboard || the_new_line)
                << update.x << " " << update.y << " " << update.w << " " << update.h;
        }
    }
}

TEST_F(Refresh_Test, ThePlainViewSendsTheRowsThatChangedAndEverythingWhenItScrolls) {
    Screen& shown = build("");
    show("one\n");
    size_t first = sim::frames().size();
    shown.add_text("two\n");
    shown.redraw();
    std::vector<sim::Update> updates = updates_since(first);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].kind, Kind::PartialBW);
    EXPECT_EQ(updates[0].y, 10 + 20) << "the second row only";
    EXPECT_EQ(updates[0].h, 20);

    std::string screenful;
    // Sixty rows need 1200 pixels and the view has 1004, so one more line moves every row up by
    // 20.
    for (int n = 0; n < 60; ++n) screenful += "line " + std::to_string(n) + "\n";
    show(screenful);
    first = sim::frames().size();
    shown.add_text("one more\n");
    shown.redraw();
    updates = updates_since(first);
    ASSERT_FALSE(updates.empty());
    // The change may be sent in several updates, so their common extent is what counts; the two
    // start values are reversed for the first update to replace both.
    int top = 1024;
    int bottom = 0;
    for (const sim::Update& update : updates) {
        top = std::min(top, update.y);
        bottom = std::max(bottom, update.y + update.h);
    }
    EXPECT_LE(top, 10);
    EXPECT_GE(bottom, 1024 - 10) << "a scroll changes every row";
}

TEST_F(Refresh_Test, TheRecordingMarkSendsOnlyItsArea) {
    for (const char* settings : {"emulation: vt\n", ""}) {
        SCOPED_TRACE(settings);
        sim::reset();
        Screen& shown = build(settings);
        show("a line\n");
        for (const bool on : {true, false}) {
            const size_t first = sim::frames().size();
            shown.recording_state_change(on);
            // The mark's update must end before the next change, which touches the same place. The
            // single update expected also means that no second one follows within this time.
            sim::advance(Waveform_Times{}.full_ms + Update_Queue::settle_ms);
            const std::vector<sim::Update> updates = updates_since(first);
            ASSERT_EQ(updates.size(), 1u);
            EXPECT_EQ(updates[0].x, 758 - 30);
            EXPECT_EQ(updates[0].y, 10);
            EXPECT_EQ(updates[0].w, 30);
            // The mark's lines run from y 10 to 30 with both ends included, hence 21 rows.
            EXPECT_EQ(updates[0].h, 21);
            // The pixel at 729, 20 lies on the mark's first pair of lines, so it is black with the
            // mark and white again once it is gone.
            EXPECT_EQ(sim::panel_pixel(758 - 29, 20), on ? 0 : 255);
        }
    }
}

}  // namespace

// A row drawn anew in place sends from where its text first differs to the
// end of the longer text: the prompt's row as a command is typed after it.
TEST_F(Refresh_Test, ThePlainViewSendsTheChangedPartOfARow) {
    Screen& shown = build("");
    show("one\n$ ");
    // The cases add to the same row. After "$ " the letters "ls" fill characters 2 to 4, so the
    // update runs from 10 + 24 - 2 = 32 to 10 + 48 + 2 = 60. Then " -l" starts at character 4, but
    // its ink begins at 5, which gives 68 to 96.
    const struct {
        const char* added;
        int from_char;  // where the change starts, in characters of 12 pixels
        int to_char;
    } cases[] = {
        {"ls", 2, 4}, {" -l", 5, 7},  // a blank puts no ink
    };
    for (const auto& c : cases) {
        const size_t first = sim::frames().size();
        shown.add_text(c.added);
        redraw(shown);
        const std::vector<sim::Update> updates = updates_since(first);
        ASSERT_EQ(updates.size(), 1u) << c.added;
        EXPECT_EQ(updates[0].y, 10 + 20) << c.added;
        EXPECT_EQ(updates[0].h, 20) << c.added;
        EXPECT_EQ(updates[0].x, 10 + 12 * c.from_char - 2) << c.added;
        EXPECT_EQ(updates[0].x + updates[0].w, 10 + 12 * c.to_char + 2) << c.added;
    }
}

// Between them the row keeps its pixels, which a panel update would only cost time.
TEST_F(Refresh_Test, ThePlainViewSendsWordsFarApartInARowApart) {
    Screen& shown = build("");
    show("one\n");
    const size_t first = sim::frames().size();
    // Eight blanks part the words, so "cd" begins at character 10. Each word is 24 pixels wide
    // with 2 more on each side: one update starts at 8, the other at 128.
    shown.add_text("ab        cd");
    redraw(shown);
    const std::vector<sim::Update> updates = updates_since(first);
    ASSERT_EQ(updates.size(), 2u);
    for (size_t n = 0; n < 2; ++n) {
        EXPECT_EQ(updates[n].y, 10 + 20) << n;
        EXPECT_EQ(updates[n].w, 12 * 2 + 4) << n;
    }
    // The smaller and the larger start are compared, so the order in which the two updates are
    // sent does not matter.
    EXPECT_EQ(std::min(updates[0].x, updates[1].x), 10 - 2);
    EXPECT_EQ(std::max(updates[0].x, updates[1].x), 10 + 12 * 10 - 2);
}

namespace {

// A scroll of rows alike: each row differs from the one it replaces only in its number.
TEST_F(Refresh_Test, AScrollOfRowsAlikeSendsWhereTheyDiffer) {
    Screen& shown = build("");
    std::string text;
    // The numbers 10 to 70 all have two digits, so "of text" stays in its columns and the rows
    // differ in characters 4 and 5 alone.
    for (int n = 10; n < 70; ++n) text += "row " + std::to_string(n) + " of text\n";
    show(text);
    const size_t first = sim::frames().size();
    shown.add_text("row 70 of text\n");
    redraw(shown);
    const std::vector<sim::Update> updates = updates_since(first);
    ASSERT_FALSE(updates.empty());
    for (const sim::Update& u : updates) {
        // Each row lands exactly where the one before it stood, so no update may leave the digits'
        // columns and 2 pixels beside them, x 56 to 84.
        EXPECT_GE(u.x, 10 + 12 * 4 - 2) << u.y;
        EXPECT_LE(u.x + u.w, 10 + 12 * 6 + 2) << u.y;
    }
}

}  // namespace

// The emulated screen under the simulator: where cells are drawn, which rows
// a frame redraws, swiping through the scrollback and the row of keys. The
// screen is 758 x 1024; sim:mono at size 20 gives cells of 12 by 20 pixels,
// 61 columns and 47 rows above the 56 pixels of keys.
#include "vt/cell_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sim.h"
#include "support/fake_messenger.h"
#include "vt/cell_grid_fixture.h"

namespace {

// Feeds output, taps and scrolling to a screen built by the fixture and checks what comes out: the
// areas that draw returns, the calls and pixels of the last frame, and the messages sent to the
// shell. Changes gather until the next draw, and the first draw after a build covers the whole
// screen, so tests of partial updates draw once before the change they are about. Building sends a
// message of its own, the window's size, so tests of later messages clear the list after it. Loops
// over cases build a new screen each time, which drops modes, text, scrollback and held keys.
TEST_F(Cell_Grid_Test, TheGridFitsTheTextAreaAndTheShellHearsOfIt) {
    const struct {
        const char* settings;
        // Only whole cells count. With x margins of 100, (758 - 200) / 12 = 46.5 gives 46 columns;
        // without a y margin, the 968 pixels above the keys give 48 rows of 20. A spacing of 4
        // makes rows 24 pixels high, and 39 fit.
        int rows;
        int cols;
    } cases[] = {
        {"", 47, 61},
        {"x_margin: 100\ny_margin: 0\n", 48, 46},
        {"line_spacing: 4\n", 39, 61},
        // Rows redrawn alone must not overlap: a negative spacing counts as none.
        {"line_spacing: -5\n", 47, 61},
    };
    for (const auto& c : cases) {
        // Cleared before build, because build itself sends the size. The comparison with a list of
        // one message also shows that it is sent just once.
        fake::clear();
        Cell_Grid& vt = build(c.settings);
        EXPECT_EQ(vt.rows(), c.rows) << c.settings;
        EXPECT_EQ(vt.cols(), c.cols) << c.settings;
        EXPECT_EQ(fake::sent(), std::vector<std::string>{"Window_Size " + std::to_string(c.rows) +
                                                         " " + std::to_string(c.cols)})
            << c.settings;
    }
}

TEST_F(Cell_Grid_Test, ALetterAddressedToACellIsDrawnAtItsPixels) {
    Cell_Grid& vt = build();
    // Takes the whole-screen first frame out of the way, so the letter comes from a partial one.
    draw();
    // Escape sequences count from 1, so row 5, column 10 is the cell at (10 + 9 x 12, 10 + 4 x 20)
    // = (118, 90). The cursor then moves to row 20 and leaves the letter's row alone.
    vt.write("\033[5;10HX\033[20;1H");
    draw();
    const sim::Draw_Call* letter = string_at(10 + 9 * 12, 10 + 4 * 20);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->text, "X");
}

// Cells of 12 by 20 from (10, 10); an area reaches a pixel past its cells on either side.
using Rect = std::array<int, 4>;  // x, y, w, h

// Rows and columns count from 0 and past_col is the first column not included: cells(1, 0, 7) is x
// 9, y 30, 86 wide and 20 high.
Rect cells(int row, int first_col, int past_col) {
    return Rect{10 + first_col * 12 - 1, 10 + row * 20, (past_col - first_col) * 12 + 2, 20};
}

// Leaves out the grey flag and keeps the order, so the tests that compare these lists also fix the
// order in which areas are sent.
std::vector<Rect> rects_of(const std::vector<Update_Area>& areas) {
    std::vector<Rect> rects;
    for (const Update_Area& area : areas) {
        rects.push_back(Rect{area.rect.x, area.rect.y, area.rect.w, area.rect.h});
    }
    return rects;
}

TEST_F(Cell_Grid_Test, AFrameRedrawsTheRowsThatChangedAndUpdatesOnlyTheirChangedCells) {
    Cell_Grid& vt = build();
    vt.write("one\r\ntwo\r\nthree");
    EXPECT_EQ(rects_of(draw()), (std::vector<Rect>{Rect{0, 0, 758, 1024}}))
        << "the first frame is the whole screen";

    // The cursor had been left after "three", in column 5 counted from 0. Moving it away changes
    // that cell and the one it goes to, although neither holds new text.
    vt.write("\033[2;1Hchanged\033[4;1H");
    EXPECT_EQ(rects_of(draw()), (std::vector<Rect>{cells(1, 0, 7), cells(2, 5, 6), cells(3, 0, 1)}))
        << "row 2's new text, row 3's cell which the cursor left, row 4's where it went";
    EXPECT_NE(string_at(10, 30), nullptr);
    EXPECT_EQ(string_at(10, 30)->text, "changed");

    // Draws straight from the screen, as no area should come back for the fixture to push.
    EXPECT_TRUE(screen->draw().empty());
    // The text and the cursor end up just as they were, so this passes only if contents are
    // compared; noting which rows were written to would not do.
    vt.write("\033[1;1Hone\033[4;1H");
    EXPECT_TRUE(screen->draw().empty()) << "a row written again as it was is not drawn";
}

// What one write changes, as the areas the next draw sends.
TEST_F(Cell_Grid_Test, TheAreasSentAreTheRunsOfChangedCells) {
    const struct {
        const char* name;
        const char* before;
        const char* change;
        // The cursor's old and new cells count as changes. Typing "a" after "$ " alters column 2
        // and puts the cursor on column 3, hence cells 2 to 4 with the end left out. In the
        // progress bar the cursor returns to where it was, so only the digit in column 8 is left.
        // The two changes of one row touch columns 1, 4, 5 and 8, and the gaps of two cells
        // between them are bridged.
        std::vector<Rect> areas;
    } cases[] = {
        {"a character typed at a prompt", "$ ", "a", {cells(0, 2, 4)}},
        {"a progress bar redrawn with a carriage return",
         "loading 1/3",
         "\rloading 2/3",
         {cells(0, 8, 9)}},
        {"a row and the last row, far apart, as vi's ruler",
         "\033[4;1Hline four\033[47;1H1,1",
         "\033[4;5Hx\033[47;1H1,2\033[4;6H",
         {cells(3, 4, 6), cells(46, 2, 4)}},
        {"two changes of one row a few cells apart, as one run",
         "abcdefgh",
         "\033[1;2HX\033[1;5HY",
         {cells(0, 1, 9)}},
        {"a double-width character, both its cells",
         "ab",
         "\033[1;1H\xe4\xb8\xad",
         {cells(0, 0, 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture resets the simulator once for the whole test, so the loop does it again to
        // keep one case's frames out of the next.
        sim::reset();
        Cell_Grid& vt = build();
        vt.write(c.before);
        draw();
        vt.write(c.change);
        EXPECT_EQ(rects_of(draw()), c.areas);
    }
}

TEST_F(Cell_Grid_Test, ManyScatteredChangesGoOutInFewAreas) {
    Cell_Grid& vt = build();
    draw();
    std::string changes;
    // 24 odd rows with 7 columns each make the 168 changes. The limit of 48 allows two areas for
    // each changed row.
    for (int row = 1; row <= 47; row += 2) {
        for (int col = 1; col <= 61; col += 10) {
            changes += "\033[" + std::to_string(row) + ";" + std::to_string(col) + "Hx";
        }
    }
    vt.write(changes);
    const std::vector<Update_Area> areas = draw();
    EXPECT_LE(areas.size(), 48u) << "far fewer than the 168 changes";
    for (size_t i = 0; i < areas.size(); ++i) {
        // Starting at i + 1 compares each pair once and no area with itself.
        for (size_t j = i + 1; j < areas.size(); ++j) {
            const irect& a = areas[i].rect;
            const irect& b = areas[j].rect;
            // Two areas are apart when one ends at or before the other's start, across or down.
            // Sharing an edge is allowed: a row from y 10, 20 high, and the next from 30 do not
            // overlap.
            const bool apart =
                a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j << " overlap";
        }
    }
}

TEST_F(Cell_Grid_Test, AnAreaHoldsGreysWhereItsCellsDo) {
    const struct {
        const char* text;
        // Reverse video, bold and solid blocks need only black and white. The colours become greys
        // on this panel, and the shade characters are grey in themselves.
        bool grey;
    } cases[] = {
        {"plain", false},
        {"\033[7mreverse\033[0m", false},
        {"\033[1mbold\033[0m", false},
        {"\033[34mblue\033[0m", true},
        {"\033[43mon yellow\033[0m", true},
        {"\u2591\u2592\u2593", true},
        {"\u2588\u2580\u2500", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sim::reset();
        Cell_Grid& vt = build();
        draw();
        vt.write(std::string("\033[5;5H") + c.text);
        const std::vector<Update_Area> areas = draw();
        // Found by its top edge, 90, because the cursor's leaving the first row can send an area
        // of its own. The assertion after it must come before the iterator is used.
        const auto on_row_5 = std::find_if(areas.begin(), areas.end(), [](const Update_Area& a) {
            return a.rect.y == 10 + 4 * 20;
        });
        ASSERT_NE(on_row_5, areas.end());
        EXPECT_EQ(on_row_5->grey, c.grey);
    }
}

// What a closed dialog covered: its rows and keys drawn anew, and its area sent, no more.
TEST_F(Cell_Grid_Test, AnInvalidatedAreaIsDrawnAnewAndSentAlone) {
    Cell_Grid& vt = build();
    vt.write("\033[40;1Hunder the dialog");
    draw();
    // Starts at 700, inside the row that spans 690 to 709, and ends at 1024, so it covers part of
    // a text row, whole rows and the keys.
    const irect dialog{0, 700, 758, 324, 0};
    FillArea(dialog.x, dialog.y, dialog.w, dialog.h, BLACK);  // as the platform's dialog might
    // The screen compares with what it drew last and cannot notice paint that others put on the
    // panel, so it has to be told.
    vt.invalidate(dialog);
    EXPECT_EQ(rects_of(draw()), (std::vector<Rect>{Rect{0, 700, 758, 324}}));
    // x 5 lies left of the first column at 10, where no cell's drawing would clean up.
    EXPECT_EQ(sim::panel_pixel(5, 705), 255) << "the margin under the dialog is cleared";
    EXPECT_EQ(sim::panel_pixel(5, 1024 - 56), 0) << "the keys' frame is drawn again";
    EXPECT_NE(string_at(10, 10 + 39 * 20), nullptr);
    EXPECT_EQ(string_at(10, 10 + 39 * 20)->text, "under the dialog");
    // One draw uses up the invalidation.
    EXPECT_TRUE(screen->draw().empty());
}

TEST_F(Cell_Grid_Test, ReverseVideoBoldAndTheCursorAreDrawnAsSuch) {
    Cell_Grid& vt = build();
    vt.write("\033[7mrev\033[0m \033[1mbold\033[0m \033[4mund\033[0m");
    draw();
    const std::vector<sim::Draw_Call>& calls = sim::last_frame()->calls;
    // Compares the width only for fills and the text only for strings, so callers pass 0 or an
    // empty string for the part that is not looked at.
    const auto has = [&](sim::Draw_Call::Kind kind, int x, int y, int w, int colour,
                         const std::string& text) {
        for (const sim::Draw_Call& call : calls) {
            if (call.kind != kind || call.x != x || call.y != y || call.colour != colour) continue;
            if (kind == sim::Draw_Call::Kind::Fill && call.w != w) continue;
            if (kind == sim::Draw_Call::Kind::String && call.text != text) continue;
            return true;
        }
        return false;
    };
    // Reverse: white text on black.
    EXPECT_TRUE(has(sim::Draw_Call::Kind::Fill, 10, 10, 3 * 12, BLACK, ""));
    EXPECT_TRUE(has(sim::Draw_Call::Kind::String, 10, 10, 0, WHITE, "rev"));
    // Bold without a bold face of sim:mono: twice, one pixel apart.
    EXPECT_TRUE(has(sim::Draw_Call::Kind::String, 10 + 4 * 12, 10, 0, BLACK, "bold"));
    // The second pass is at x 59, the first at 58.
    EXPECT_TRUE(has(sim::Draw_Call::Kind::String, 10 + 4 * 12 + 1, 10, 0, BLACK, "bold"));
    // Underline: a line under the run, at the bottom of the font's rows.
    bool underlined = false;
    // "rev bold " takes nine columns, so the line runs from x 118 to 153, the last pixel of the
    // third letter, at y 29, the bottom of the first row. One matching call is enough.
    for (const sim::Draw_Call& call : calls) {
        underlined |= call.kind == sim::Draw_Call::Kind::Line && call.x == 10 + 9 * 12 &&
                      call.x2 == 10 + 12 * 12 - 1 && call.y == 29 && call.y2 == 29;
    }
    EXPECT_TRUE(underlined);
    // The cursor: the cell after "und", reversed.
    EXPECT_TRUE(has(sim::Draw_Call::Kind::Fill, 10 + 12 * 12, 10, 12, BLACK, ""));
}

// Yellow on blue: light text on a dark grey, as the colours are.
TEST_F(Cell_Grid_Test, ColouredTextIsDrawnInGreysAsLightAsItsColours) {
    Cell_Grid& vt = build();
    vt.write("\033[33;44myellow on blue\033[0m");
    draw();
    const sim::Draw_Call* text = string_at(10, 10);
    ASSERT_NE(text, nullptr);
    // In a grey the three colour parts are equal, so the lowest byte alone gives the lightness.
    EXPECT_GE(text->colour & 0xff, 0xcc);
    // The limit inside the loop is tested only if a matching fill turns up; the flag makes the
    // test fail when there is none. The fill spans the 14 characters, 168 pixels.
    bool filled = false;
    for (const sim::Draw_Call& call : sim::last_frame()->calls) {
        if (call.kind == sim::Draw_Call::Kind::Fill && call.x == 10 && call.y == 10 &&
            call.w == 14 * 12) {
            EXPECT_LE(call.colour & 0xff, 0x55);
            filled = true;
        }
    }
    EXPECT_TRUE(filled);
}

// On a panel with a colour filter: the colours themselves, the text still readable.
TEST_F(Cell_Grid_Test, AColourPanelGetsTheColours) {
    // Set before build, so that the screen is created with this answer in place.
    fake::answers().colour_panel = true;
    Cell_Grid& vt = build();
    vt.write("\033[33;44myellow on blue\033[0m \033[33mon white\033[0m");
    const std::vector<Update_Area> areas = draw();
    const sim::Draw_Call* on_blue = string_at(10, 10);
    ASSERT_NE(on_blue, nullptr);
    EXPECT_EQ(on_blue->colour, 0xe0e000);
    // The second text follows 14 characters and a space, so it starts in column 15, at x 190.
    const sim::Draw_Call* on_white = string_at(10 + 15 * 12, 10);
    ASSERT_NE(on_white, nullptr);
    EXPECT_NE(on_white->colour, 0xe0e000) << "too light on white";
    EXPECT_NE(on_white->colour & 0xff0000, on_white->colour & 0xff) << "yellow still";
    bool filled = false;
    for (const sim::Draw_Call& call : sim::last_frame()->calls) {
        if (call.kind == sim::Draw_Call::Kind::Fill && call.x == 10 && call.y == 10 &&
            call.w == 14 * 12) {
            EXPECT_EQ(call.colour, 0x0000e0);
            filled = true;
        }
    }
    EXPECT_TRUE(filled);
    ASSERT_FALSE(areas.empty());
    // This is the first frame after build, so its first area is the whole screen.
    EXPECT_TRUE(areas[0].grey) << "colours go out on a greyscale update";
}

TEST_F(Cell_Grid_Test, SwipesGoThroughTheScrollbackAndNewOutputComesBack) {
    Cell_Grid& vt = build();
    std::string lines;
    // Each line ends with a break, so there are 101 rows with the cursor's. 47 of them are visible
    // and 54 have scrolled off.
    for (int n = 1; n <= 100; ++n) lines += "line " + std::to_string(n) + "\r\n";
    vt.write(lines);
    draw();
    // 100 lines and the cursor's empty row on 47 rows: line 55 is at the top.
    EXPECT_EQ(string_at(10, 10)->text, "line 55");

    // A positive distance goes back to older rows. 207 pixels make ten whole rows, and the 7 left
    // over are dropped: the 19 pixels below move nothing, though 7 + 19 would be more than a row.
    EXPECT_TRUE(vt.scroll(10 * 20 + 7));
    EXPECT_EQ(vt.rows_back(), 10);
    draw();
    EXPECT_EQ(string_at(10, 10)->text, "line 45");
    EXPECT_FALSE(vt.scroll(19)) << "less than a row moves nothing";
    // Far more than the ten rows to go, so the position stops at the newest row.
    EXPECT_TRUE(vt.scroll(-1000 * 20));
    EXPECT_EQ(vt.rows_back(), 0);
    EXPECT_TRUE(vt.scroll(1000 * 20));
    EXPECT_EQ(vt.rows_back(), 54) << "no further than the oldest row";

    vt.write("new");
    EXPECT_EQ(vt.rows_back(), 0);
    draw();
    EXPECT_EQ(string_at(10, 10)->text, "line 55");
}

TEST_F(Cell_Grid_Test, AFullScreenProgramCannotBeScrolledBack) {
    Cell_Grid& vt = build();
    std::string lines;
    for (int n = 1; n <= 100; ++n) lines += "line " + std::to_string(n) + "\r\n";
    // The sequence switches to the alternate screen. Rows that leave its top are not kept, so
    // there is nothing to scroll back to, however much is written.
    vt.write("\033[?1049h" + lines);
    EXPECT_TRUE(vt.full_screen_program());
    EXPECT_FALSE(vt.scroll(200));
    EXPECT_EQ(vt.terminal().scrolled_off().size(), 0u);
}

// The keys' pages on 758 pixels: eleven keys of 68 or 69 pixels (Esc, Tab,
// Ctrl, Alt, Type, the arrows, Enter, Fn), twelve of 63 or 64 (F1 to F10, Esc,
// Fn), seven of 108 (F11, F12, PgUp, PgDn, Home, End, Fn).
TEST_F(Cell_Grid_Test, TheRowOfKeysSendsKeysOrAsksForCtrlLetters) {
    const struct {
        std::vector<int> taps;  // x of taps at y 1000 before the last
        int x;
        int y;
        bool on_key;
        // With Alt down, a plain key gets an escape in front, while arrows and function keys carry
        // a 3 as their modifier: the left arrow \033[D becomes \033[1;3D. A second tap on Alt lets
        // it go, and a tap on Fn turns the page but leaves Alt down.
        const char* sent;
    } cases[] = {
        {{}, 5, 1000, true, "Send_Keys \033"},
        {{}, 100, 1023, true, "Send_Keys \t"},
        {{}, 150, 970, true, "Show_Ctrl_Keyboard"},
        {{}, 500, 1000, true, "Send_Keys \033[A"},
        {{}, 650, 1000, true, "Send_Keys \r"},
        {{}, 380, 967, false, ""},
        {{}, 300, 1000, true, "Show_Type_Keyboard"},
        // Alt goes with the next key, once.
        {{210}, 350, 1000, true, "Send_Keys \033[1;3D"},
        {{210}, 100, 1000, true, "Send_Keys \033\t"},
        {{210, 350}, 350, 1000, true, "Send_Keys \033[D"},
        {{210, 210}, 100, 1000, true, "Send_Keys \t"},
        // Fn steps through the pages of function keys and back.
        {{700}, 5, 1000, true, "Send_Keys \033OP"},
        {{700}, 600, 1000, true, "Send_Keys \033[21~"},
        {{700}, 650, 1000, true, "Send_Keys \033"},
        {{210, 700}, 600, 1000, true, "Send_Keys \033[21;3~"},
        {{700, 700}, 5, 1000, true, "Send_Keys \033[23~"},
        {{700, 700}, 150, 1000, true, "Send_Keys \033[24~"},
        {{700, 700}, 250, 1000, true, "Send_Keys \033[5~"},
        {{700, 700}, 350, 1000, true, "Send_Keys \033[6~"},
        {{700, 700}, 450, 1000, true, "Send_Keys \033[H"},
        {{700, 700}, 550, 1000, true, "Send_Keys \033[F"},
        {{700, 700, 700}, 5, 1000, true, "Send_Keys \033"},
    };
    for (const auto& c : cases) {
        // A new screen starts on the first page with Alt up, so the taps of one case do not affect
        // the next.
        Cell_Grid& vt = build();
        for (int x : c.taps) vt.press_key(x, 1000);
        // The size sent by build and the keys sent by the earlier taps are dropped, so only the
        // last tap is judged.
        fake::clear();
        EXPECT_EQ(vt.press_key(c.x, c.y), c.on_key) << c.x << " " << c.y;
        // A tap at y 967 is one pixel above the keys; it must be refused and send nothing.
        const std::vector<std::string> expected =
            c.on_key ? std::vector<std::string>{c.sent} : std::vector<std::string>{};
        EXPECT_EQ(fake::sent(), expected) << c.taps.size() << " taps, then " << c.x;
    }
}

TEST_F(Cell_Grid_Test, ConfirmedTextEndsAsEnterAsksAndGoesWithAltWhenItIsDown) {
    const struct {
        const char* name;
        const char* output;  // what the program wrote before
        bool alt;
        const char* typed;
        // The command adds what Enter sends, a carriage return or, in newline mode, a carriage
        // return and a line feed; the keys are the typed text alone. With Alt, an escape goes
        // before each character and not before each byte, so the two bytes of the accented letter
        // share one.
        const char* command;
        const char* keys;
    } cases[] = {
        {"plain", "", false, "ls", "ls\r", "ls"},
        {"newline mode", "\033[20h", false, "ls", "ls\r\n", "ls"},
        {"newline mode ended", "\033[20h\033[20l", false, "ls", "ls\r", "ls"},
        {"Alt", "", true, "x", "\033x\r", "\033x"},
        {"Alt on each character", "", true, "a\xc3\xa9", "\033a\033\xc3\xa9\r",
         "\033a\033\xc3\xa9"},
        {"nothing typed", "", false, "", "\r", ""},
    };
    for (const auto& c : cases) {
        Cell_Grid& vt = build();
        vt.write(c.output);
        // x 210 lies on the fourth key, Alt. It is pressed again before keys_of, because
        // command_of has used it up.
        if (c.alt) vt.press_key(210, 1000);
        EXPECT_EQ(vt.command_of(c.typed), c.command) << c.name;
        EXPECT_FALSE(vt.take_alt()) << c.name << ": Alt is up again";
        if (c.alt) vt.press_key(210, 1000);
        EXPECT_EQ(vt.keys_of(c.typed), c.keys) << c.name;
        EXPECT_FALSE(vt.take_alt()) << c.name;
    }
}

TEST_F(Cell_Grid_Test, TheRowOfKeysShowsItsPageAndAltWhileItIsDown) {
    Cell_Grid& vt = build();
    draw();
    // The row of keys begins at 1024 - 56 = 968, so a string drawn below that is a label. The
    // labels come in the order they were drawn, which the comparisons rely on.
    const auto labels = [] {
        std::vector<std::string> found;
        for (const sim::Draw_Call& call : sim::last_frame()->calls) {
            if (call.kind == sim::Draw_Call::Kind::String && call.y > 968) {
                found.push_back(call.text);
            }
        }
        return found;
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{"Esc", "Tab", "Ctrl", "Alt", "Type",
                                                  "\xe2\x86\x90", "\xe2\x86\x93", "\xe2\x86\x91",
                                                  "\xe2\x86\x92", "Enter", "Fn"}));
    vt.press_key(210, 1000);
    const std::vector<Update_Area> alt = draw();
    ASSERT_EQ(alt.size(), 1u) << "the row of keys alone";
    EXPECT_EQ(alt[0].rect.y, 1024 - 56);
    EXPECT_EQ(alt[0].rect.h, 56);
    EXPECT_EQ(alt[0].rect.w, 758);
    // A point near the top edge of the Alt key, dark because a key that is down is shown filled.
    EXPECT_LT(sim::panel_pixel(210, 975), 128) << "Alt is down";

    // Turns the page and writes text before one draw, so both changes have to come out of the same
    // frame.
    vt.press_key(700, 1000);
    vt.write("x");
    const std::vector<Update_Area> paged = draw();
    // The area may start above the keys, in case it was joined with others, but has to reach the
    // bottom of the screen.
    const auto covers_keys = [](const Update_Area& area) {
        return area.rect.y <= 1024 - 56 && area.rect.y + area.rect.h == 1024;
    };
    const auto covers_row = [](const Update_Area& area) { return area.rect.y <= 10; };
    EXPECT_TRUE(std::any_of(paged.begin(), paged.end(), covers_keys)) << "the keys";
    EXPECT_TRUE(std::any_of(paged.begin(), paged.end(), covers_row)) << "and the row written";
    EXPECT_EQ(labels(), (std::vector<std::string>{"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
                                                  "F9", "F10", "Esc", "Fn"}));
    // Collects where the keys meet: the screen's left edge, the upright lines that start at the
    // top of the row, and the right edge. Twelve keys therefore give 13 edges, and 758 / 12 = 63.2
    // leaves each at least 63 pixels wide.
    std::vector<int> edges{0};
    for (const sim::Draw_Call& call : sim::last_frame()->calls) {
        if (call.kind == sim::Draw_Call::Kind::Line && call.x == call.x2 && call.y == 968) {
            edges.push_back(call.x);
        }
    }
    edges.push_back(758);
    ASSERT_EQ(edges.size(), 13u);
    for (size_t key = 0; key + 1 < edges.size(); ++key) {
        EXPECT_GE(edges[key + 1] - edges[key], 63) << "as wide as the narrowest ever: " << key;
    }
    // x 600 is F10 on this page. Alt has been down since before the page was turned and is used up
    // only now.
    vt.press_key(600, 1000);
    EXPECT_FALSE(vt.take_alt()) << "Alt went up with F10";
}

TEST_F(Cell_Grid_Test, TheTerminalsAnswersGoToTheShell) {
    Cell_Grid& vt = build();
    // Drops the window size that build sent.
    fake::clear();
    // The program asks where the cursor is. After two letters it stands in row 1, column 3, and
    // the answer goes out like typed keys.
    vt.write("ab\033[6n");
    EXPECT_EQ(fake::sent(), std::vector<std::string>{"Send_Keys \033[1;3R"});
    // In origin mode the position counts from the margins, as the program addresses it.
    fake::clear();
    // Sets margins at rows 3 and 10 and then origin mode, which moves the cursor to the top
    // margin; that row is reported as 1, not 3. Both questions are in one write, and their answers
    // go out in one message.
    vt.write("\033[3;10r\033[?6h\033[6n\033[2;4H\033[6n");
    EXPECT_EQ(fake::sent(), std::vector<std::string>{"Send_Keys \033[1;1R\033[2;4R"});
}

// The panel's pixels of the top left cell.
std::vector<int> first_cell_pixels() {
    // The 12 x 20 pixels from (10, 10), row by row, as in the comparisons below one list is held
    // against another.
    std::vector<int> pixels;
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 22; ++x) pixels.push_back(sim::panel_pixel(x, y));
    }
    return pixels;
}

TEST_F(Cell_Grid_Test, TheRestoredCursorBringsBackTheCharacterSetSavedWithIt) {
    // In the line-drawing set "q" is a horizontal line; its pixels are the pattern to find again
    // at the end.
    build().write("\033(0q");
    draw();
    const std::vector<int> line_drawn = first_cell_pixels();
    build().write("q");
    draw();
    // If both characters looked alike, the last comparison would prove nothing.
    ASSERT_NE(first_cell_pixels(), line_drawn);

    // An octal escape takes at most three digits, so \0337 is an escape followed by 7, which saves
    // the cursor, and \0338 restores it. The restored position is the first column, so the second
    // "q" replaces the plain one and must appear as a line.
    build().write("\033(0\0337\033(Bq\0338q");
    draw();
    EXPECT_EQ(first_cell_pixels(), line_drawn);
}

// Portrait holds 61 columns, landscape 83 (1004 pixels less the margins).
TEST_F(Cell_Grid_Test, ARotationReWrapsTheScreenAndTheScrollback) {
    Cell_Grid& vt = build();
    std::string letters;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        // 100 letters wrap into two rows at either width, 61 + 39 or 83 + 17. The 26 lines fill 52
        // rows in portrait, more than the screen's 47, so the wrapping also has to reach into the
        // scrollback.
        vt.write(std::string(100, letter) + "\r\n");
        letters += std::string(100, letter);
    }
    vt.write("$");
    // Taken once and used after each turn, so layout has to keep the same terminal and scrollback
    // objects.
    const Emulator& terminal = vt.terminal();
    const Scrollback& scrollback = terminal.scrolled_off();
    const auto text_of = [](const std::vector<VTermScreenCell>& row) {
        std::string text;
        for (const VTermScreenCell& cell : row) {
            // An empty cell holds 0 and is skipped, so the padding at a row's end adds nothing.
            // The cast is enough as the test writes only ASCII.
            if (cell.chars[0] != 0) text += static_cast<char>(cell.chars[0]);
        }
        return text;
    };
    const struct {
        int orientation;
        size_t cols;
    } turns[] = {{1, 83}, {0, 61}, {2, 83}, {3, 61}};
    for (const auto& turn : turns) {
        // Changes the size of the screen; the grid follows only when layout is called.
        SetOrientation(turn.orientation);
        vt.layout(font, 20);
        ASSERT_EQ(static_cast<size_t>(vt.cols()), turn.cols);
        const int prompt = terminal.cursor().row;
        EXPECT_EQ(terminal.row_text(prompt), "$") << turn.orientation;
        // Every line above the prompt in two rows of the new width, but maybe the top one.
        char letter = 'z';
        // Goes up from the prompt two rows at a time, from "z" backwards. It stops before row 0,
        // which may hold the second half of a line whose first half has scrolled off.
        for (int row = prompt - 2; row >= 1; row -= 2, --letter) {
            EXPECT_EQ(terminal.row_text(row), std::string(turn.cols, letter)) << turn.orientation;
            EXPECT_EQ(terminal.row_text(row + 1), std::string(100 - turn.cols, letter));
        }
        // Rows are counted back from the newest, so size() - 1 is the oldest, the start of the
        // first line.
        EXPECT_EQ(text_of(scrollback.from_newest(scrollback.size() - 1)),
                  std::string(turn.cols, 'a'));
        EXPECT_EQ(text_of(scrollback.from_newest(scrollback.size() - 2)),
                  std::string(100 - turn.cols, 'a'));
        // Nothing lost, nothing twice, in order.
        std::string all;
        // Counts down from size() - 1 to 0, oldest row first. The test comes before the decrement,
        // so the unsigned counter ends the loop at 0 without a further pass.
        for (size_t back = scrollback.size(); back-- > 0;)
            all += text_of(scrollback.from_newest(back));
        for (int row = 0; row < prompt; ++row) all += terminal.row_text(row);
        // The scrollback and the rows above the prompt, joined, must give back the 2600 letters as
        // written.
        EXPECT_EQ(all, letters) << turn.orientation;
    }
}

TEST_F(Cell_Grid_Test, AnyStreamOfBytesIsDrawnWithoutHarm) {
    // A small limit, so that the scrollback overflows many times during the run; its size is
    // checked at the end.
    Cell_Grid& vt = build("max_lines: 20\n");
    // Escapes, digits and separators often, so that sequences of every kind start and break.
    const std::string likely = "\033[;?0123456789mHJKrhlABCDPM@\r\n\t\b\x9b\xc3\xe2";
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(14);
    for (int chunk = 0; chunk < 100; ++chunk) {
        std::string bytes;
        for (int n = 0; n < 500; ++n) {
            // One random number serves twice: its remainder by 3 chooses the kind, and the bits
            // above the lowest eight give the byte. About a third are arbitrary bytes, the others
            // come from the likely ones.
            const unsigned value = random();
            bytes += value % 3 == 0 ? static_cast<char>(value >> 8)
                                    : likely[(value >> 8) % likely.size()];
        }
        vt.write(bytes);
        // Between 1000 pixels towards the newest row and 999 back, so later output also meets a
        // screen that is scrolled back.
        if (chunk % 7 == 0) vt.scroll(static_cast<int>(random() % 2000) - 1000);
        // Happens at chunks 0 and 50, with orientations 0 and 1, so the second half of the run is
        // drawn after a turn with text already there.
        if (chunk % 50 == 0) {
            SetOrientation(chunk / 50 % 4);
            vt.layout(font, 20);
        }
        for (const Update_Area& drawn : draw()) {
            EXPECT_GT(drawn.rect.h, 0);
            EXPECT_GE(drawn.rect.y, 0);
            // The height is asked for each time, as the rotation changes it.
            EXPECT_LE(drawn.rect.y + drawn.rect.h, ScreenHeight());
        }
    }
    EXPECT_LE(vt.terminal().scrolled_off().size(), 20u);
}

}  // namespace

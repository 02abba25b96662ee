// How cells look on the panel: the cursor on every kind of cell, underline in
// reverse video, no ink outside a row's box, and the characters drawn by hand
// (box drawing, blocks, scan lines), from a fallback face or as a placeholder.
// sim:mono at size 20: cells of 12 by 20 pixels from (10, 10).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim.h"
#include "sim/pixels.h"
#include "vt/cell_grid_fixture.h"

namespace {

// Each test writes escape sequences to a freshly built screen, lets the fixture's draw push the
// changes, and then reads the panel's pixels back. The helpers turn a zero-based row and column
// into pixels and read them as a list of values, as dark or light, or as the box around what was
// marked. The order is build, write, draw, look, since a write shows on the panel only after draw.
// Where the way of drawing matters too, the tests also search the calls of the last frame.
constexpr int left = 10;
constexpr int top = 10;
constexpr int cell_w = 12;
constexpr int cell_h = 20;

int cell_x(int col) {
    return left + col * cell_w;
}
int cell_y(int row) {
    return top + row * cell_h;
}

// Reads row by row from the top left, so two lists taken of the same cells can be compared index
// by index. One cell gives 12 x 20 = 240 values; cells = 2 widens the box to the right and gives
// 480.
std::vector<int> pixels_of_cell(int row, int col, int cells = 1) {
    std::vector<int> found;
    for (int y = cell_y(row); y < cell_y(row) + cell_h; ++y) {
        for (int x = cell_x(col); x < cell_x(col) + cells * cell_w; ++x) {
            found.push_back(sim::panel_pixel(x, y));
        }
    }
    return found;
}

// Stops at the end of the shorter list and does not count the rest as different, so both lists
// should come from boxes of the same size.
int differing(const std::vector<int>& a, const std::vector<int>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
    return count;
}

// The lower half of the grey range counts as dark, and so would a negative value; callers pass
// points that lie on the panel.
bool dark(int x, int y) {
    return sim::panel_pixel(x, y) < 128;
}

using Cell_Drawing_Test = Cell_Grid_Test;

TEST_F(Cell_Drawing_Test, TheCursorShowsOnEveryKindOfCell) {
    const struct {
        const char* name;
        const char* stream;  // leaves the cursor on row 1, column 1
        // A wide character fills columns 0 and 1. After it the cursor stands on column 2, so
        // moving back by two reaches its left half and by one its right half; in both cases the
        // two cells are compared together.
        int cells;           // the cursor's cells from column 1
    } cases[] = {
        {"a blank", "", 1},
        {"a letter", "X\033[D", 1},
        {"a reverse-video blank", "\033[7m \033[0m\033[D", 1},
        {"a reverse-video letter", "\033[7mX\033[0m\033[D", 1},
        {"a reverse screen", "\033[?5hX\033[D", 1},
        {"reverse video on a reverse screen", "\033[?5h\033[7mX\033[0m\033[D", 1},
        {"the left half of a wide character", "\xe4\xb8\xad\033[2D", 2},
        {"the right half of a wide character", "\xe4\xb8\xad\033[D", 2},
    };
    for (const auto& c : cases) {
        // A new screen for each case, since a mode such as the reverse screen would otherwise
        // carry over into the next one.
        Cell_Grid& vt = build();
        vt.write(std::string(c.stream) + "\033[?25l");
        draw();
        const std::vector<int> hidden = pixels_of_cell(0, 0, c.cells);
        // Only the cursor's visibility changes between the two snapshots, so a pixel that differs
        // belongs to the cursor. The least that passes is 20 pixels, out of 240 or 480.
        vt.write("\033[?25h");
        draw();
        const std::vector<int> shown = pixels_of_cell(0, 0, c.cells);
        // At least a column of the cell, so that the cursor stands out, not a stray pixel.
        EXPECT_GE(differing(hidden, shown), cell_h) << c.name;
    }
}

TEST_F(Cell_Drawing_Test, UnderlineShowsInReverseVideo) {
    const struct {
        const char* name;
        const char* stream;
    } cases[] = {
        {"underline", "\033[4mab\033[0m\r\n"},
        {"underline in reverse video", "\033[4;7mab\033[0m\r\n"},
        {"underline on a reverse screen", "\033[?5h\033[4mab\033[0m\r\n"},
    };
    for (const auto& c : cases) {
        build().write(c.stream);
        draw();
        // The last pixel row of the first row's cells: 10 + 20 - 1 = 29.
        const int underline = cell_y(0) + cell_h - 1;
        // Sampled two pixels below the cell's top left corner, where a small "a" leaves the
        // background bare. Taking the background from the panel lets one check serve black on
        // white and white on black alike.
        const int blank_colour = sim::panel_pixel(cell_x(0), cell_y(0) + 2);
        // Covers both letters without a gap, x 10 to 33. The line break at the end of each stream
        // has moved the cursor to the next row, so its block cannot pass for an underline here.
        for (int x = cell_x(0); x < cell_x(2); ++x) {
            EXPECT_NE(sim::panel_pixel(x, underline), blank_colour) << c.name << " at " << x;
        }
    }
}

// Every pixel the drawing touched, however lightly.
Ink_Box marked_in(int x, int y, int w, int h) {
    // Starts inside out, each edge just beyond the opposite side, so that the first marked pixel
    // sets all four edges and an area without marks stays recognisably empty.
    Ink_Box box{x + w, y + h, x - 1, y - 1};
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            const int pixel = sim::panel_pixel(column, row);
            // 255 is untouched white. A faint 254 already counts as a mark here, while dark would
            // pass over it; the soft edge of a glyph must not leave the row either.
            if (pixel < 0 || pixel == 255) continue;
            box.left = std::min(box.left, column);
            box.right = std::max(box.right, column);
            box.top = std::min(box.top, row);
            box.bottom = std::max(box.bottom, row);
        }
    }
    // Turns the inside-out box of an unmarked area into a default one, so callers need only ask
    // whether it is empty.
    return box.empty() ? Ink_Box{} : box;
}

TEST_F(Cell_Drawing_Test, NoInkLeavesTheRowsBox) {
    // DejaVu Sans Mono's cells are 10 by 20 pixels at size 20 and 13 by 24 at
    // size 24; a margin of 9 makes the text area exactly 74 cells wide.
    const struct {
        const char* name;
        const char* settings;
        const char* stream;
        int row_height;
    } cases[] = {
        {"glyphs wider than the last column", "font_name: DejaVu Sans Mono\nx_margin: 9\n",
         "\033[5;74H_\033[H", 20},
        {"glyphs taller than the row", "font_name: DejaVu Sans Mono\nfont_size: 24\n",
         "\033[5;1H\xc3\x89g\xc3\x85j|\xe2\x94\x82\xe2\x96\x88\xe2\x95\xac\033[H", 24},
        {"bold glyphs taller than the row", "font_name: DejaVu Sans Mono\nfont_size: 24\n",
         "\033[5;1H\033[1m\xc3\x89g\xc3\x85j|\033[0m\033[H", 24},
    };
    for (const auto& c : cases) {
        build(std::string("y_margin: 10\n") + c.settings).write(c.stream);
        draw();
        const int margin = c.name[0] == 'g' ? 9 : 10;
        const int text_right = ScreenWidth() - margin;
        // The streams write on the fifth row, so four rows lie above it: 10 + 4 x 20 = 90, or 10 +
        // 4 x 24 = 106 with the larger font.
        const int row_top = top + 4 * c.row_height;
        // Looks 10 pixels beyond the row above and below, over the screen's whole width, so that
        // ink which spills over is found. For a row at 90 that is y 80 to 129. The neighbouring
        // rows are blank and the streams end by sending the cursor home, so ink in this band comes
        // from the row under test.
        const Ink_Box ink = marked_in(0, row_top - 10, ScreenWidth(), c.row_height + 20);
        // Without ink the limits below would say nothing about the glyphs.
        ASSERT_FALSE(ink.empty()) << c.name;
        EXPECT_GE(ink.top, row_top) << c.name;
        EXPECT_LT(ink.bottom, row_top + c.row_height) << c.name;
        EXPECT_LT(ink.right, text_right) << c.name;
    }
}

TEST_F(Cell_Drawing_Test, BoxDrawingJoinsAcrossCellsAndRows) {
    const struct {
        const char* name;
        const char* stream;
    } cases[] = {
        {"box drawing characters",
         "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90\r\n\xe2\x94\x82 \xe2\x94\x82\r\n"
         "\xe2\x94\x94\xe2\x94\x80\xe2\x94\x98"},
        {"the DEC line-drawing set", "\033(0lqk\r\nx x\r\nmqj\033(B"},
    };
    for (const auto& c : cases) {
        build().write(std::string(c.stream) + "\033[?25l");
        draw();
        // The two bytes begin the UTF-8 form of each box character here, so one search rules out
        // all of them. The DEC letters stand for the same characters.
        EXPECT_FALSE(sim::last_frame()->draws("\xe2\x94")) << c.name << ": drawn, not a glyph";
        // The middle of the cells: the lines run through it unbroken.
        const int middle_x = cell_w / 2;
        // A cell's sides are even, so its middle falls between two pixels; the checks use the one
        // before it, at offset 5 across and 9 down.
        const int middle_y = cell_h / 2;
        // From the middle of the left corner to that of the right one, x 16 to 39. This crosses
        // the cell borders at 22 and 34, where a gap would show if a line stopped short of its
        // cell's edge.
        for (int x = cell_x(0) + middle_x; x <= cell_x(2) + middle_x - 1; ++x) {
            EXPECT_TRUE(dark(x, cell_y(0) + middle_y - 1)) << c.name << ": top edge at " << x;
            EXPECT_TRUE(dark(x, cell_y(2) + middle_y - 1)) << c.name << ": bottom edge at " << x;
        }
        // The same downwards, y 20 to 59, across the row borders at 30 and 50.
        for (int y = cell_y(0) + middle_y; y <= cell_y(2) + middle_y - 1; ++y) {
            EXPECT_TRUE(dark(cell_x(0) + middle_x - 1, y)) << c.name << ": left edge at " << y;
            EXPECT_TRUE(dark(cell_x(2) + middle_x - 1, y)) << c.name << ": right edge at " << y;
        }
        // The middle cell holds a space, so ink in it would have come from the lines around it.
        EXPECT_TRUE(ink_in(cell_x(1), cell_y(1), cell_w, cell_h).empty()) << c.name;
        // Nine pixel rows, y 10 to 18; the corner's arms may begin at 19.
        EXPECT_TRUE(ink_in(cell_x(0), cell_y(0), cell_w, middle_y - 1).empty())
            << c.name << ": nothing above the corner's arms";
    }
}

TEST_F(Cell_Drawing_Test, TheScanLinesStepDownTheCell) {
    build().write("\033(0opqrs\033(B\033[?25l");
    draw();
    // Below any row of the panel, so the first line passes wherever it lies and each later one
    // must lie lower than the one before.
    int previous = -1;
    for (int col = 0; col < 5; ++col) {
        const Ink_Box ink = ink_in(cell_x(col), cell_y(0), cell_w, cell_h);
        ASSERT_FALSE(ink.empty()) << col;
        EXPECT_EQ(ink.left, cell_x(col)) << "across the whole cell: " << col;
        EXPECT_EQ(ink.right, cell_x(col) + cell_w - 1) << col;
        // Equal top and bottom rows mean a line one pixel thick.
        EXPECT_EQ(ink.top, ink.bottom) << "one line: " << col;
        EXPECT_GT(ink.top, previous) << col;
        previous = ink.top;
    }
    EXPECT_EQ(previous, cell_y(0) + cell_h - 1) << "the ninth scan line is the cell's last";
}

TEST_F(Cell_Drawing_Test, BlocksFillTheirShareOfTheCell) {
    // Full block, upper half, left half, light shade, the upper left quadrant.
    build().write("\xe2\x96\x88\xe2\x96\x80\xe2\x96\x8c\xe2\x96\x91\xe2\x96\x98\033[?25l");
    draw();
    // The points lie on either side of the cell's halves, at 6 across and 10 down. In the upper
    // half block y 9 is dark and y 10 is not; in the left half block x 5 is dark and x 6 is not;
    // the quadrant needs both to be on the near side. Column 3, the shade, is neither and is
    // checked on its own.
    const struct {
        int col;
        int x;
        int y;
        bool dark;
    } cases[] = {
        {0, 0, 0, true},  {0, 11, 19, true}, {1, 5, 9, true},  {1, 5, 10, false}, {2, 5, 15, true},
        {2, 6, 5, false}, {4, 5, 9, true},   {4, 6, 9, false}, {4, 5, 10, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dark(cell_x(c.col) + c.x, cell_y(0) + c.y), c.dark)
            << c.col << " at " << c.x << "," << c.y;
    }
    // One pixel is enough to tell an even grey from a pattern of dots, since a black dot or a
    // white gap would each fail one of the two limits.
    const int shade = sim::panel_pixel(cell_x(3) + 4, cell_y(0) + 4);
    EXPECT_GT(shade, 0x80) << "a light shade is a light grey";
    EXPECT_LT(shade, 0xff);
}

TEST_F(Cell_Drawing_Test, WhatTheFontLacksComesFromTheFallbackFaceOrAPlaceholder) {
    // A less-than-or-slanted-equal, then the control picture of a tab (DEC graphics "b").
    build().write("\xe2\xa9\xbd\033(0b\033(B\033[?25l");
    draw();
    // Points into the last frame's list of calls, so nothing may be drawn while it is in use.
    const sim::Draw_Call* fallback = nullptr;
    for (const sim::Draw_Call& call : sim::last_frame()->calls) {
        if (call.kind == sim::Draw_Call::Kind::String && call.text == "\xe2\xa9\xbd") {
            fallback = &call;
        }
    }
    ASSERT_NE(fallback, nullptr);
    // The fallback face is opened at the grid's own size, 20.
    EXPECT_EQ(fallback->font, "DejaVu Sans 20");
    // The call only shows that a glyph was asked for; this shows that it left ink in its cell.
    EXPECT_FALSE(ink_in(cell_x(0), cell_y(0), cell_w, cell_h).empty());

    EXPECT_FALSE(sim::last_frame()->draws("\xe2\x90\x89")) << "no glyph to draw";
    const Ink_Box placeholder = ink_in(cell_x(1), cell_y(0), cell_w, cell_h);
    ASSERT_FALSE(placeholder.empty());
    // One pixel in from two opposite corners, (23, 11) and (32, 28), with the middle at (28, 20)
    // left light.
    EXPECT_TRUE(dark(cell_x(1) + 1, cell_y(0) + 1)) << "a frame inside the cell";
    EXPECT_TRUE(dark(cell_x(1) + cell_w - 2, cell_y(0) + cell_h - 2));
    EXPECT_FALSE(dark(cell_x(1) + cell_w / 2, cell_y(0) + cell_h / 2)) << "hollow";
}

}  // namespace

// The characters of cells on the panel: each at its own column whatever joins
// it, from the face that has it, hidden or struck through as the program
// asks, and on lines of double width and height. DejaVu Sans Mono at size 20:
// cells of 10 by 20 pixels from (10, 10).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim.h"
#include "sim/pixels.h"
#include "vt/cell_grid_fixture.h"

namespace {

// These are fixed numbers, not read from the grid, and hold for real_font only. With empty
// settings the cells are 12 pixels wide, which the italic test allows for with a width of its own.
constexpr int left = 10;
constexpr int top = 10;
constexpr int cell_w = 10;
constexpr int cell_h = 20;
const char* const real_font = "font_name: DejaVu Sans Mono\n";

// The left edge of a column, so cell_x(col + 1) is the first pixel past it: column 3 starts at 40
// and ends at 49.
int cell_x(int col) {
    return left + col * cell_w;
}
int cell_y(int row) {
    return top + row * cell_h;
}

// Goes row by row and keeps no positions, so blocks of the same size from different rows of the
// grid can be compared pixel for pixel. Five cells give 1000 values.
std::vector<int> pixels_of(int row, int col, int cells) {
    std::vector<int> found;
    for (int y = cell_y(row); y < cell_y(row) + cell_h; ++y) {
        for (int x = cell_x(col); x < cell_x(col) + cells * cell_w; ++x) {
            found.push_back(sim::panel_pixel(x, y));
        }
    }
    return found;
}

// The limit leaves out the faint edges of smoothed glyphs.
bool dark(int x, int y) {
    return sim::panel_pixel(x, y) < 128;
}

// A row of pixels inside the cells dark from their left edge to their right.
bool line_across(int row, int col, int cells) {
    for (int y = cell_y(row); y < cell_y(row) + cell_h; ++y) {
        bool whole = true;
        // Stops at the first light pixel; the row counts only if whole is still true at the end,
        // after 20 dark pixels for two cells.
        for (int x = cell_x(col); x < cell_x(col) + cells * cell_w && whole; ++x) {
            whole = dark(x, y);
        }
        if (whole) return true;
    }
    return false;
}

// Matches the whole text of one call, so a piece drawn as part of a longer run is not found and
// gives null. The pointer leads into the last frame's own list: use it before the next draw().
const sim::Draw_Call* string_of(const std::string& text) {
    for (const sim::Draw_Call& call : sim::last_frame()->calls) {
        if (call.kind == sim::Draw_Call::Kind::String && call.text == text) return &call;
    }
    return nullptr;
}

using Cell_Text_Test = Cell_Grid_Test;

TEST_F(Cell_Text_Test, WhatJoinsACharacterTakesNoCellOfItsOwn) {
    // The letters after the escapes must not be hex digits. With ABC in place of XYZ, the compiler
    // would read the A as part of the escape before it.
    const struct {
        const char* name;
        const char* joined;  // the row as written, a character joining the first cell
        bool visible;        // the joining character leaves ink in the first cell
    } cases[] = {
        {"a combining acute", "e\xcc\x81XYZ|", true},
        {"two combining marks", "e\xcc\x81\xcc\xa3XYZ|", true},
        {"a zero-width joiner", "e\xe2\x80\x8dXYZ|", false},
        {"a variation selector", "e\xef\xb8\x8fXYZ|", false},
        {"a byte order mark", "e\xef\xbb\xbfXYZ|", false},
        {"a zero-width space", "e\xe2\x80\x8bXYZ|", false},
    };
    for (const auto& c : cases) {
        // The second row is the same text without the joining character, as the reference. The
        // cursor is hidden because it would stand in column 5 of that row, which is among the
        // cells compared.
        build(real_font).write(std::string(c.joined) + "\r\neXYZ|\033[?25l");
        draw();
        EXPECT_EQ(pixels_of(0, 1, 5), pixels_of(1, 1, 5)) << c.name << ": XYZ| in their columns";
        // Checked both ways: a mark has to change the first cell, and an invisible character must
        // leave it as the plain e.
        EXPECT_EQ(pixels_of(0, 0, 1) != pixels_of(1, 0, 1), c.visible)
            << c.name << ": the first cell";
        // Had the joining character taken a cell, the | would have moved from column 4 to here.
        EXPECT_TRUE(ink_in(cell_x(5), cell_y(0), cell_w, cell_h).empty()) << c.name;
    }
}

TEST_F(Cell_Text_Test, AnAccentSitsOverItsLetter) {
    build(real_font).write("e\xcc\x81\033[?25l");
    draw();
    const Ink_Box accented = ink_in(cell_x(0), cell_y(0), cell_w, cell_h);
    // Builds a new grid for the bare letter; the accented ink was measured before, as this draw
    // replaces it on the panel.
    build(real_font).write("e\033[?25l");
    draw();
    const Ink_Box plain = ink_in(cell_x(0), cell_y(0), cell_w, cell_h);
    ASSERT_FALSE(accented.empty());
    ASSERT_FALSE(plain.empty());
    // y grows downwards, so a smaller top is higher up.
    EXPECT_LT(accented.top, plain.top) << "ink above the letter";
    EXPECT_GE(accented.left, cell_x(0));
    EXPECT_LT(accented.right, cell_x(1));
}

TEST_F(Cell_Text_Test, EachCharacterComesFromTheFaceThatHasIt) {
    const struct {
        const char* name;
        const char* text;
        const char* face;
    } cases[] = {
        {"Hebrew", "\xd7\xa9", "DejaVu Sans 20"},
        {"Arabic", "\xd8\xb3", "DejaVu Sans 20"},
        {"Braille", "\xe2\xa3\xbf", "DejaVu Sans 20"},
        {"a CJK ideograph", "\xe4\xb8\xad", "DejaVu Sans 20"},
        {"a supplemental operator", "\xe2\xa9\xbd", "DejaVu Sans 20"},
        {"Greek", "\xce\xb1", "DejaVu Sans Mono 20"},
        {"Cyrillic", "\xd0\xb6", "DejaVu Sans Mono 20"},
        {"an arrow", "\xe2\x86\x90", "DejaVu Sans Mono 20"},
        {"Latin with an accent", "\xc3\xa9", "DejaVu Sans Mono 20"},
    };
    for (const auto& c : cases) {
        // Between two Latin letters the character must still be a draw call of its own, even where
        // the face is the same: a run with its neighbours would not match in string_of.
        build(real_font).write(std::string("a") + c.text + "b\033[?25l");
        draw();
        const sim::Draw_Call* call = string_of(c.text);
        // Ends the test on null, before the next line reads the call's font.
        ASSERT_NE(call, nullptr) << c.name;
        EXPECT_EQ(call->font, c.face) << c.name;
        EXPECT_FALSE(ink_in(cell_x(1), cell_y(0), cell_w, cell_h).empty()) << c.name;
    }
}

TEST_F(Cell_Text_Test, ConcealedTextIsBlank) {
    // The X after the reset shows that the frame was drawn at all, so the blank cells before it
    // mean something.
    build(real_font).write("\033[8mpw\033[0mX\033[?25l");
    draw();
    EXPECT_TRUE(ink_in(cell_x(0), cell_y(0), 2 * cell_w, cell_h).empty());
    EXPECT_FALSE(ink_in(cell_x(2), cell_y(0), cell_w, cell_h).empty());
    // Shown again when the same text is written without it.
    screen->write("\r\033[28mpw");
    // The grid is not rebuilt: its cells get the letters they already held, and only the attribute
    // differs. That alone has to cause a redraw.
    draw();
    EXPECT_FALSE(ink_in(cell_x(0), cell_y(0), 2 * cell_w, cell_h).empty());
}

TEST_F(Cell_Text_Test, ConcealedTextKeepsItsBackground) {
    build(real_font).write("\033[8;7mpw\033[0m\033[?25l");
    draw();
    const Ink_Box filled = ink_in(cell_x(0), cell_y(0), 2 * cell_w, cell_h);
    EXPECT_EQ(filled.left, cell_x(0));
    // An ink box's right is its last inked column, not the one past it, hence the - 1.
    EXPECT_EQ(filled.right, cell_x(2) - 1);
    // p and w differ in shape, so equal cells mean that neither letter was drawn.
    EXPECT_EQ(pixels_of(0, 0, 1), pixels_of(0, 1, 1)) << "a blank reversed, nothing on it";
}

TEST_F(Cell_Text_Test, StrikethroughCrossesItsCells) {
    // The plain letters fill columns 0 and 1, the blank is column 2 and the struck letters are in
    // 3 and 4. The blank comes before the attribute and must stay free of the line.
    build(real_font).write("ST \033[9mST\033[0m\033[?25l");
    draw();
    EXPECT_FALSE(line_across(0, 0, 2)) << "plain";
    EXPECT_TRUE(line_across(0, 3, 2)) << "struck through";
    EXPECT_FALSE(line_across(0, 2, 1)) << "the blank between";
    const Ink_Box struck = ink_in(cell_x(3), cell_y(0), 2 * cell_w, cell_h);
    const Ink_Box plain = ink_in(cell_x(0), cell_y(0), 2 * cell_w, cell_h);
    // In whole pixels this means not above the plain letters' top; starting level with them is
    // allowed.
    EXPECT_GT(struck.top, plain.top - 1) << "within the letters' height";
}

TEST_F(Cell_Text_Test, ItalicComesFromTheSlantedFaceWhereTheFontHasOne) {
    // The font is named by its path here, so this file and the oblique one beside it must be
    // installed where the test runs.
    const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    const struct {
        std::string name;
        std::string settings;
        std::string upright;  // the faces of the text
        std::string slanted;
        int cell;  // the cells' width
    } cases[] = {
        {"a font file beside its oblique file", "font_name: " + file + "\n", file + " 20",
         "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf 20", cell_w},
        {"a font without a slanted face", "", "sim:mono 20", "sim:mono 20", 12},
    };
    for (const auto& c : cases) {
        Cell_Grid& vt = build(c.settings);
        vt.write("up \033[3mslant\033[0m\033[?25l");
        draw();
        ASSERT_NE(string_of("up"), nullptr) << c.name;
        // The attribute splits the text into two calls even where both use the same face, as in
        // the second case.
        ASSERT_NE(string_of("slant"), nullptr) << c.name;
        EXPECT_EQ(string_of("up")->font, c.upright) << c.name;
        EXPECT_EQ(string_of("slant")->font, c.slanted) << c.name;
        // The slanted text starts in column 3, after "up" and a blank: at 10 + 3 * 10 = 40 with
        // the font file, at 10 + 3 * 12 = 46 with the other.
        EXPECT_EQ(string_of("slant")->x, left + 3 * c.cell) << c.name;
        // Upright again when the same text is written without it: one run.
        vt.write("\r\033[3Cslant");
        draw();
        // Only a single call holding the whole text matches, so the two pieces must have become
        // one run again, with the blank between them.
        ASSERT_NE(string_of("up slant"), nullptr) << c.name;
        EXPECT_EQ(string_of("up slant")->font, c.upright) << c.name;
    }
}

TEST_F(Cell_Text_Test, ADoubleWidthLineDrawsEachCellTwoColumnsWide) {
    Cell_Grid& vt = build(real_font);
    // ESC # 6 doubles the line the cursor is on; the second line stays single, to show that the
    // setting does not spread.
    vt.write("\033#6AB\r\nAB\033[?25l");
    const std::vector<Update_Area> areas = draw();
    const Ink_Box a = ink_in(cell_x(0), cell_y(0), 2 * cell_w, cell_h);
    const Ink_Box b = ink_in(cell_x(2), cell_y(0), 2 * cell_w, cell_h);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_GT(a.right, cell_x(1)) << "A reaches into the second column";
    EXPECT_GE(b.left, cell_x(2)) << "B starts at the third";
    EXPECT_TRUE(ink_in(cell_x(1) + cell_w / 2 + 2, cell_y(0), 0, cell_h).empty());
    EXPECT_FALSE(ink_in(cell_x(1), cell_y(1), cell_w, cell_h).empty()) << "the next line single";

    // Back to single width: the columns it took are drawn anew.
    vt.write("\033[1;1H\033#5");
    // ESC # 5 acts on the cursor's line, so the write first moves the cursor back to the top row.
    const std::vector<Update_Area> back = draw();
    EXPECT_TRUE(ink_in(cell_x(2), cell_y(0), 2 * cell_w, cell_h).empty());
    int right = 0;
    // The right edge of the areas together, one past their last pixel. It must reach 50, the end
    // of column 3: the wide B stood in columns 2 and 3, and areas cut to the new, shorter text
    // would leave it out.
    for (const Update_Area& area : back) right = std::max(right, area.rect.x + area.rect.w);
    EXPECT_GE(right, cell_x(4));
    EXPECT_FALSE(areas.empty());
}

TEST_F(Cell_Text_Test, ADoubleHeightLineShowsEachHalfOfItsGlyphs) {
    // The top half, the bottom half and a single H for measure. The strokes of an H run its full
    // height, so the cut between the halves must show ink on both sides: the upper ends at pixel
    // row 29, the lower starts at 30.
    build(real_font).write("\033#3H\r\n\033#4H\r\nH\033[?25l");
    draw();
    const Ink_Box upper = ink_in(cell_x(0), cell_y(0), 2 * cell_w, cell_h);
    const Ink_Box lower = ink_in(cell_x(0), cell_y(1), 2 * cell_w, cell_h);
    const Ink_Box single = ink_in(cell_x(0), cell_y(2), cell_w, cell_h);
    ASSERT_FALSE(upper.empty());
    ASSERT_FALSE(lower.empty());
    ASSERT_FALSE(single.empty());
    EXPECT_EQ(upper.bottom, cell_y(1) - 1) << "the top half runs on into the next row";
    EXPECT_EQ(lower.top, cell_y(1)) << "the bottom half goes on from the row's top";
    EXPECT_GT(upper.right, cell_x(1)) << "twice as wide";
    const int single_width = single.right - single.left;
    // Right minus left is one less than the width in pixels, and the 2 allows for rounding at the
    // edges. An H 8 pixels wide measures 7, so at least 12 is asked for, and an exact double of 16
    // pixels measures 15.
    EXPECT_GE(upper.right - upper.left, 2 * single_width - 2);
}

}  // namespace

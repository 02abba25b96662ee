// The scrollback's compact lines: every cell comes back as it went in, and
// the program's lines re-wrap to any width.
#include "vt/scrollback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vt/emulator.h"

namespace {

// Stands in chars[0] of the right-hand cell of a double-width pair, whose width is then 0. The
// helpers below write it after such a character and skip it when they turn cells back into text.
constexpr uint32_t second_half = 0xffffffffu;

class Scrollback_Test : public ::testing::Test {
protected:
    // The blank cell and a few styles, as the emulator makes them.
    Scrollback_Test() : blank(Emulator(2, 2, 10).blank()) {}

    // The style is copied whole, so its colours and attributes come along, and the characters and
    // the width are then set over it. The zero in chars[1] ends the list of characters. A test
    // that needs a combining mark or a double width sets it on the cell afterwards.
    VTermScreenCell cell(uint32_t c, const VTermScreenCell& style) const {
        VTermScreenCell out = style;
        out.chars[0] = c;
        out.chars[1] = 0;
        out.width = 1;
        return out;
    }

    // Cells of plain letters, a double-width character taking two.
    std::vector<VTermScreenCell> row(const std::u32string& text) const {
        std::vector<VTermScreenCell> cells;
        for (char32_t c : text) {
            cells.push_back(cell(c, blank));
            if (c >= 0x4e00) {
                cells.back().width = 2;
                cells.push_back(cell(second_half, blank));
                cells.back().width = 0;
            }
        }
        return cells;
    }

    // Empty cells read as spaces and the spaces at the end are cut, so a row padded to the full
    // width compares equal to its bare text: "xyz" and seven blanks give "xyz". Styles are lost
    // here; expect_same_cell compares those.
    static std::u32string text_of(const std::vector<VTermScreenCell>& cells) {
        std::u32string text;
        for (const VTermScreenCell& c : cells) {
            if (c.chars[0] != second_half) text += c.chars[0] == 0 ? U' ' : char32_t(c.chars[0]);
        }
        while (!text.empty() && text.back() == U' ') text.pop_back();
        return text;
    }

    std::vector<std::u32string> rows(const Scrollback& scrollback) const {
        std::vector<std::u32string> all;
        // from_newest counts back from the newest row at 0, so going from size() - 1 down to 0
        // lists the oldest row first. The test comes before the decrement takes effect, so an
        // unsigned index is fine and an empty scrollback gives no rows.
        for (size_t back = scrollback.size(); back-- > 0;) {
            all.push_back(text_of(scrollback.from_newest(back)));
        }
        return all;
    }

    VTermScreenCell blank;
};

void expect_same_cell(const VTermScreenCell& a, const VTermScreenCell& b, size_t col) {
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL; ++i) {
        EXPECT_EQ(a.chars[i], b.chars[i]) << "column " << col << ", character " << i;
        // The zero that ends the list is compared too, so a missing or an extra character is
        // noticed, but what lies behind it is not looked at. A cell with all its characters in use
        // has no such zero, and the loop's bound ends it.
        if (a.chars[i] == 0) break;
    }
    EXPECT_EQ(a.width, b.width) << col;
    EXPECT_TRUE(same_style(a, b)) << col;
}

TEST_F(Scrollback_Test, StylesAndWideAndCombiningCharactersComeBackAsTheyWent) {
    VTermScreenCell bold = blank;
    bold.attrs.bold = 1;
    bold.attrs.underline = 1;
    VTermScreenCell coloured = blank;
    vterm_color_rgb(&coloured.fg, 10, 20, 30);
    vterm_color_indexed(&coloured.bg, 4);
    coloured.attrs.reverse = 1;
    // Has no character, like a blank cell, but a background of its own. Such cells must not be
    // taken for the unused end of a row.
    VTermScreenCell on_grey = blank;
    vterm_color_indexed(&on_grey.bg, 7);

    std::vector<VTermScreenCell> cells;
    cells.push_back(cell('a', blank));
    cells.push_back(cell('b', bold));
    cells.push_back(cell(0x4e2d, coloured));  // a double-width character
    cells.back().width = 2;
    cells.push_back(cell(second_half, coloured));
    cells.back().width = 0;
    cells.push_back(cell('e', blank));  // with a combining acute accent and a cedilla
    cells.back().chars[1] = 0x301;
    cells.back().chars[2] = 0x327;
    cells.back().chars[3] = 0;
    cells.push_back(cell(0, blank));  // an empty cell between two characters
    cells.push_back(cell(0x1f600, bold));
    cells.push_back(cell(0, on_grey));  // erased in a colour: kept
    cells.push_back(cell(0, on_grey));
    // Nine cells that must come back exactly. The five plain blanks after them make the row 14
    // wide, and it has to come back at that width with blanks there.
    const size_t kept = cells.size();
    for (int n = 0; n < 5; ++n) cells.push_back(cell(0, blank));

    Scrollback scrollback(10, static_cast<int>(cells.size()), blank);
    scrollback.push(static_cast<int>(cells.size()), cells.data(), false);
    ASSERT_EQ(scrollback.size(), 1u);
    const std::vector<VTermScreenCell> back = scrollback.from_newest(0);
    ASSERT_EQ(back.size(), cells.size());
    for (size_t col = 0; col < kept; ++col) expect_same_cell(back[col], cells[col], col);
    for (size_t col = kept; col < back.size(); ++col) expect_same_cell(back[col], blank, col);
}

// A row is gathered a few hundred bytes at a time: this one takes many
// gatherings, its cells as long as a cell can be, with double-width pairs.
TEST_F(Scrollback_Test, ARowOfThousandsOfBytesComesBackWhole) {
    std::vector<VTermScreenCell> cells;
    for (uint32_t n = 0; n < 400; ++n) {
        // One step in 17 adds a double-width pair, 23 in all, and the other 377 add single cells,
        // so the row is 423 cells wide. The pairs fall between long cells so that the places where
        // a gathering ends vary.
        if (n % 17 == 16) {
            cells.push_back(cell(0x4e00 + n, blank));
            cells.back().width = 2;
            cells.push_back(cell(second_half, blank));
            cells.back().width = 0;
            continue;
        }
        cells.push_back(cell(0x10000 + n, blank));
        // Fills the cell to its last character, which leaves no zero at the end: the reader has to
        // stop at the maximum. The characters from U+10000 on also take four bytes each in UTF-8,
        // more than the ones below them.
        for (int i = 1; i < VTERM_MAX_CHARS_PER_CELL; ++i) {
            cells.back().chars[i] = 0x300 + static_cast<uint32_t>(i);
        }
    }
    Scrollback scrollback(10, static_cast<int>(cells.size()), blank);
    scrollback.push(static_cast<int>(cells.size()), cells.data(), false);
    ASSERT_EQ(scrollback.size(), 1u);
    const std::vector<VTermScreenCell> back = scrollback.from_newest(0);
    ASSERT_EQ(back.size(), cells.size());
    for (size_t col = 0; col < cells.size(); ++col) expect_same_cell(back[col], cells[col], col);
}

TEST_F(Scrollback_Test, TheProgramsLinesReWrapToTheWidthAndWideCharactersStayWhole) {
    Scrollback scrollback(100, 10, blank);
    // Pads the text to the full ten cells, as push reads as many cells as it is told. The flag
    // says whether the program's line goes on in the next row pushed, and this is what lets rows
    // be joined again at another width.
    const auto push = [&](const std::u32string& text, bool continues) {
        std::vector<VTermScreenCell> cells = row(text);
        cells.resize(10, blank);
        scrollback.push(10, cells.data(), continues);
    };
    push(U"0123456789", true);
    push(U"abcdefgh\u4e2d", true);
    push(U"xyz", false);
    push(U"short", false);
    EXPECT_EQ(rows(scrollback),
              (std::vector<std::u32string>{U"0123456789", U"abcdefgh\u4e2d", U"xyz", U"short"}));

    scrollback.set_width(4);
    EXPECT_EQ(rows(scrollback), (std::vector<std::u32string>{U"0123", U"4567", U"89ab", U"cdef",
                                                             U"gh\u4e2d", U"xyz", U"shor", U"t"}));
    // The same 23 cells now make a row of 15 and one of 8. This also shows that the narrow width
    // before it lost nothing: the rows are cut from whole lines again, not from the pieces of
    // width 4.
    scrollback.set_width(15);
    EXPECT_EQ(rows(scrollback),
              (std::vector<std::u32string>{U"0123456789abcde", U"fgh\u4e2dxyz", U"short"}));
}

TEST_F(Scrollback_Test, APoppedRowIsTheLastPieceOfTheNewestLineAtTheWidthAsked) {
    Scrollback scrollback(100, 6, blank);
    std::vector<VTermScreenCell> cells = row(U"abcdef");
    // "abcdef" and "ghij" make one line of ten letters. Cut at width 4 from its start it gives
    // "abcd", "efgh" and "ij", and the pops below take these from the end backwards, so the short
    // piece comes first.
    scrollback.push(6, cells.data(), true);
    cells = row(U"ghij");
    cells.resize(6, blank);
    scrollback.push(6, cells.data(), true);  // the line goes on onto the screen

    std::vector<VTermScreenCell> out(6);
    Scrollback::Taken taken{};
    ASSERT_TRUE(scrollback.pop(4, out.data(), 6, taken));
    EXPECT_EQ(text_of(out), U"ij");
    EXPECT_TRUE(taken.continues_above);
    EXPECT_TRUE(taken.goes_on_below);
    // The output has six cells though the width asked for is 4 and "ij" fills two. The cells past
    // the text need a width as well, since a width of 0 would not move a reader on.
    for (const VTermScreenCell& c : out) EXPECT_GE(c.width, 1) << "libvterm steps by the widths";
    ASSERT_TRUE(scrollback.pop(4, out.data(), 6, taken));
    EXPECT_EQ(text_of(out), U"efgh");
    ASSERT_TRUE(scrollback.pop(4, out.data(), 6, taken));
    EXPECT_EQ(text_of(out), U"abcd");
    // "abcd" is the start of the line, so nothing is above it. With it taken the scrollback is
    // empty, and the next pop reports that by returning false.
    EXPECT_FALSE(taken.continues_above);
    EXPECT_FALSE(scrollback.pop(4, out.data(), 6, taken));
}

TEST_F(Scrollback_Test, TheOldestLinesGoPastTheBound) {
    Scrollback scrollback(3, 4, blank);
    // Each word is a line of one row, so the bound of three leaves the last three of the five, and
    // the oldest two go first.
    for (const char32_t* text : {U"one", U"two", U"six", U"ten", U"end"}) {
        std::vector<VTermScreenCell> cells = row(text);
        cells.resize(4, blank);
        scrollback.push(4, cells.data(), false);
    }
    EXPECT_EQ(rows(scrollback), (std::vector<std::u32string>{U"six", U"ten", U"end"}));
    scrollback.clear();
    EXPECT_EQ(scrollback.size(), 0u);
}

}  // namespace

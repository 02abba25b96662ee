// Tab expansion, wrapping and drawing of a single line. In sim:mono at size
// 20 every byte is 12 pixels wide; in sim:prop at size 20 the bytes "il.,:;!|'"
// and space are 5 wide, "mwMW@" 18 and every other byte 10.
#include "display/line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "sim.h"
#include "text_area.h"

namespace {

using Breaks = std::vector<unsigned int>;

// Each entry of expected is the offset just after a segment, so the last one equals the length of
// the text, and an empty text gives a single 0.
struct Wrap_Case {
    const char* name;
    const char* font;
    int width;
    std::string text;
    Breaks expected;
};

// Two limits apply. A line that fits the full width stays whole; otherwise each segment has the
// width less 10. At 119 that leaves 109 pixels, or 9 bytes of 12. In sim:prop at 80 it leaves 70:
// "mmm" takes 54 and a fourth m would make 72, then "miiiiabc" takes 68, which gives breaks at 3
// and 11. Where not even one byte fits, a segment still takes one, so wrapping always ends.
const Wrap_Case wrap_cases[] = {
    {"exactly the width stays whole", "sim:mono", 120, "0123456789", {10}},
    {"one pixel more wraps short of the mark strip", "sim:mono", 119, "0123456789", {9, 10}},
    {"an exact fit of the narrower width", "sim:mono", 118, std::string(20, 'x'), {9, 18, 20}},
    {"a long line in even pieces",
     "sim:mono",
     60,
     std::string(25, 'y'),
     {4, 8, 12, 16, 20, 24, 25}},
    {"proportional breaks at the longest prefix that fits",
     "sim:prop",
     80,
     "mmmmiiiiabcdabcd",
     {3, 11, 16}},
    {"proportional text that fits stays whole", "sim:prop", 172, "mmmmiiiiabcdabcd", {16}},
    {"an empty line is one empty segment", "sim:mono", 120, "", {0}},
    {"carriage return and escape are measured like any byte",
     "sim:mono",
     60,
     "a\rb\x1b[1m",
     {4, 7}},
    {"no room for one byte gives a byte per row", "sim:mono", 5, "abc", {1, 2, 3}},
    {"a negative width still advances", "sim:mono", -20, "ab", {1, 2}},
    {"an empty line in no width keeps its segment", "sim:mono", -20, "", {0}},
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// Wrap_Case. Failures then show the name of the case.
void PrintTo(const Wrap_Case& c, std::ostream* out) {
    *out << c.name;
}

class Wrapping : public ::testing::TestWithParam<Wrap_Case> {};

TEST_P(Wrapping, BreaksWhereExpected) {
    const Wrap_Case& c = GetParam();
    Text_Area area(c.width, 500, c.font);
    const Line line(c.text, &area.lines);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.break_pos, c.expected);
    EXPECT_EQ(line.height, static_cast<int>(c.expected.size()) * 20);
}

TEST_P(Wrapping, WrappedSegmentsLeaveTheMarkStripFree) {
    const Wrap_Case& c = GetParam();
    Text_Area area(c.width, 500, c.font);
    const Line line(c.text, &area.lines);
    // A line of one segment may use the full width, and at widths up to 10 the byte that each row
    // must take cannot fit. The limit holds for neither.
    if (line.break_pos.size() < 2 || c.width <= 10) return;
    unsigned int start = 0;
    for (unsigned int end : line.break_pos) {
        const std::string segment = line.text.substr(start, end - start);
        EXPECT_LE(StringWidth(segment.c_str()), c.width - 10) << segment;
        start = end;
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so two cases may not differ in punctuation alone. The cast is needed because isalnum() is
// undefined for a negative char. The suite runs as Table/Wrapping, apart from the plain Wrapping
// tests below.
INSTANTIATE_TEST_SUITE_P(Table, Wrapping, ::testing::ValuesIn(wrap_cases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

struct Cost_Case {
    const char* name;
    const char* font;
    int width;
    std::string text;
    int most_calls_per_segment;
};

// Repeats the sentence and cuts it at exactly length bytes, possibly inside a word. It mixes
// narrow, wide and ordinary bytes of sim:prop.
std::string prose(std::size_t length) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog; WOW, 42 mice! ";
    std::string text;
    while (text.size() < length) text += sentence;
    return text.substr(0, length);
}

// The limit is one measurement of the whole line plus a fixed number for each segment. For "mono",
// 590 / 12 gives 49 bytes a row, hence 62 segments and at most 187 calls.
TEST(Wrapping, MeasuresEachSegmentOnlyAFewTimes) {
    const Cost_Case cases[] = {
        {"mono", "sim:mono", 600, std::string(3000, 'z'), 3},
        {"prose", "sim:prop", 400, prose(3000), 4},
        {"narrow prose", "sim:prop", 60, prose(500), 4},
    };
    for (const Cost_Case& c : cases) {
        Text_Area area(c.width, 500, c.font);
        sim::reset_counters();
        const Line line(c.text, &area.lines);
        const int segments = static_cast<int>(line.break_pos.size());
        // Guards the test itself: a line that hardly wraps would meet the limit without showing
        // anything.
        EXPECT_GT(segments, 5) << c.name;
        EXPECT_LE(sim::string_width_calls(), 1 + c.most_calls_per_segment * segments) << c.name;
    }
}

// The fewest measurements that find a wrapped line's breaks are the whole
// line, then one for the last segment or one that fills its row exactly, and
// two for any other (the longest prefix that fits, and one byte more). The
// wrapping may add one measurement for each byte value it has not met yet.
struct Fewest_Case {
    const char* name;
    int width;
    std::string text;
    int exact_rows;  // segments but the last that fill avail exactly
};

TEST(Wrapping, MeasuresNoMoreThanTheFewestAndEachByteOnce) {
    const Fewest_Case cases[] = {
        {"fits: one measurement", 600, "drwxr-xr-x 2 root root", 0},
        {"one byte a row, filled exactly", 22, std::string(49, 'q'), 48},
        {"rows that leave room", 600, std::string(3000, 'z'), 0},
        {"a listing in one line", 400,
         "-rw-r--r--  1 reader users  81920 Nov  3  2025 library-catalogue.sqlite "
         "lrwxrwxrwx  1 root root      34 Jan  1  1970 lib -> /usr/lib/arm-linux-gnueabi/",
         0},
    };
    // Each case builds its own Text_Area and resets the counters after that, so only the
    // measurements of the Line constructor are counted.
    for (const Fewest_Case& c : cases) {
        Text_Area area(c.width, 500);
        sim::reset_counters();
        const Line line(c.text, &area.lines);
        const int segments = static_cast<int>(line.break_pos.size());
        const int byte_values =
            static_cast<int>(std::set<char>(c.text.begin(), c.text.end()).size());
        // For 49 rows of one byte this is 1 + 2 * 48 - 48 + 1 + 1 = 51: the whole line, one for
        // each of the 48 exact rows, the last row and the single byte value. A line that fits gets
        // no allowance beyond its one measurement.
        const int most =
            segments == 1 ? 1 : 1 + 2 * (segments - 1) - c.exact_rows + 1 + byte_values;
        EXPECT_LE(sim::string_width_calls(), most) << c.name;
    }
}

// Only the last segment of a wrapped line is wrapped again when more of the
// line arrives: the cost does not grow with what the line already holds.
TEST(Append, CostsWhatTheNewBytesCostHoweverLongTheLine) {
    for (const std::size_t held : {std::size_t{1000}, std::size_t{100000}}) {
        Text_Area area(600, 500);  // 49 bytes a row once wrapped
        Line line(std::string(held, 'a'), &area.lines);
        sim::reset_counters();
        // The last segment holds 20 bytes of the 1000, or 40 of the 100000. With 490 more, both
        // make ten full rows and a rest, so 11 segments are wrapped and the limit is the same for
        // both lengths.
        line.append(std::string(490, 'b'));
        EXPECT_LE(sim::string_width_calls(), 2 * 11 + 1) << held;
        EXPECT_EQ(line.break_pos.back(), held + 490) << held;
    }
}

struct Tab_Case {
    const char* raw;
    int tab_width;
    const char* expected;
};

// A tab advances to the next multiple of the tab width and adds at least one blank. At width 4,
// "abc" gets one blank, while "abcd" already stands on a stop and gets four. In "a\t\tx" the
// column goes from 1 to 4 to 8.
TEST(TabExpansion, MovesToTheNextStop) {
    const Tab_Case cases[] = {
        {"\tx", 4, "    x"},        {"ab\tx", 4, "ab  x"}, {"abcd\tx", 4, "abcd    x"},
        {"a\t\tx", 4, "a       x"}, {"abc\t", 4, "abc "},  {"a\tb\tc", 8, "a       b       c"},
        {"no tabs", 4, "no tabs"},
    };
    for (const Tab_Case& c : cases) {
        Text_Area area(1000, 500);
        area.lines.tab_width = c.tab_width;
        const Line line(c.raw, &area.lines);
        EXPECT_EQ(line.text, c.expected) << c.raw;
    }
}

// Tab stops count from the start of the line, not of the piece, so append() has to expand from the
// column already reached. The end of the last segment must move as well: at width 100 a row holds
// 7 bytes, so "0123456789" breaks at 7 and 10, and after the append the 10 must have become 14.
TEST(Append, PiecesGiveTheSameLineAsTheWhole) {
    const std::vector<std::vector<std::string>> piece_lists = {
        {"ab", "\tc"},
        {"a\t", "\tb"},
        {"", "x\ty"},
        {"0123456789", "abcdefghij\t", "klmnop\tq"},
    };
    for (const auto& pieces : piece_lists) {
        Text_Area area(100, 500);
        std::string whole_text;
        for (const std::string& piece : pieces) whole_text += piece;
        const Line whole(whole_text, &area.lines);
        Line assembled(pieces.front(), &area.lines);
        for (std::size_t i = 1; i < pieces.size(); ++i) assembled.append(pieces[i]);
        EXPECT_EQ(assembled.text, whole.text) << whole_text;
        EXPECT_EQ(assembled.break_pos, whole.break_pos) << whole_text;
        EXPECT_EQ(assembled.height, whole.height) << whole_text;
    }
}

// At size 20 the ten bytes take exactly 120 pixels and stay whole. At size 30 they would take 180,
// so recalc() has to wrap them, and both rows count the spacing: 30 + 4 each.
TEST(Recalc, LargerFontWrapsByWholeRows) {
    Text_Area area(120, 500);
    area.lines.line_spacing = 4;
    Line line("0123456789", &area.lines);
    ASSERT_EQ(line.height, 24);

    area.use_font_size(30);  // 18 pixels a byte: six fit the 110 left of the mark
    line.recalc();
    EXPECT_EQ(line.break_pos, (Breaks{6, 10}));
    EXPECT_EQ(line.height, 2 * 34);
}

struct Row_Case {
    const char* name;
    int font_size;
    int line_spacing;
    int row;
};

// The row height is the font size plus the spacing, but at least 1, so 6 - 20 gives 1 and not -14.
// Without that floor, rows would fall on each other or run upwards.
TEST(RowHeight, NeverBelowOnePixel) {
    const Row_Case cases[] = {
        {"positive spacing", 20, 5, 25},
        {"negative spacing", 20, -5, 15},
        {"no height left", 6, -6, 1},
        {"less than none", 6, -20, 1},
    };
    for (const Row_Case& c : cases) {
        Text_Area area(50, 500, "sim:mono", c.font_size);
        area.lines.line_spacing = c.line_spacing;
        const Line line(std::string(40, 'r'), &area.lines);
        EXPECT_EQ(area.lines.row_height(), c.row) << c.name;
        EXPECT_EQ(line.height, static_cast<int>(line.break_pos.size()) * c.row) << c.name;
    }
}

struct Draw_Case {
    const char* name;
    int line_spacing;
    int row;
    int mark_offset;  // from the top of a row to the top of its mark
};

// The rows are 118 - 10 = 108 pixels wide, 9 bytes each. The marks are 8 pixels square and end at
// the right edge of the text area, inside the strip that wrapped rows leave free. The expected
// offsets equal row / 2 + 4 in whole numbers: 24 gives 16, 15 gives 11 and 1 gives 4.
TEST(Drawing, SegmentsOnRowsWithMarksOnAllButTheLast) {
    const Draw_Case cases[] = {
        {"spacing", 4, 24, 16},
        {"negative spacing", -5, 15, 11},
        {"rows of no height", -20, 1, 4},
    };
    for (const Draw_Case& c : cases) {
        Text_Area area(118, 500);
        area.lines.x_margin = 7;
        area.lines.line_spacing = c.line_spacing;
        const Line line("0123456789abcdefghij", &area.lines);
        ASSERT_EQ(line.break_pos, (Breaks{9, 18, 20})) << c.name;

        // Starts the record that calls_since_clear() returns, so that only the calls of this
        // redraw are examined.
        ClearScreen();
        line.redraw(50);
        const std::vector<sim::Draw_Call>& calls = sim::calls_since_clear();
        // Strings and fills are checked apart, so the test fixes the order within each kind but
        // not how the two alternate.
        std::vector<sim::Draw_Call> strings;
        std::vector<sim::Draw_Call> fills;
        for (const sim::Draw_Call& call : calls) {
            if (call.kind == sim::Draw_Call::Kind::String) strings.push_back(call);
            if (call.kind == sim::Draw_Call::Kind::Fill) fills.push_back(call);
        }
        ASSERT_EQ(strings.size(), 3u) << c.name;
        const char* segments[] = {"012345678", "9abcdefgh", "ij"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(strings[i].text, segments[i]) << c.name;
            EXPECT_EQ(strings[i].x, 7) << c.name;
            EXPECT_EQ(strings[i].y, 50 + i * c.row) << c.name;
        }
        ASSERT_EQ(fills.size(), 2u) << c.name;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(fills[i].x, 7 + 118 - 8) << c.name;
            EXPECT_EQ(fills[i].y, 50 + i * c.row + c.mark_offset) << c.name;
            EXPECT_EQ(fills[i].w, 8) << c.name;
            EXPECT_EQ(fills[i].h, 8) << c.name;
            EXPECT_EQ(fills[i].colour, 0) << c.name;
        }
    }
}

// A line of 5000 rows of 20 pixels on a screen 1024 high: every row that
// shows is drawn, in its place, and only a few rows beyond the edges.
TEST(Drawing, ALongLineDrawsTheRowsOnTheScreen) {
    Text_Area area(600, 500);  // 49 bytes a row
    std::string text;
    // Neighbouring rows get different letters, so a row drawn with the text of the next one is
    // noticed.
    for (int row = 0; row < 5000; ++row) text += std::string(49, static_cast<char>('a' + row % 26));
    const Line line(text, &area.lines);
    ASSERT_EQ(line.break_pos.size(), 5000u);
    // The line is 100000 pixels high. At -60000 the screen lies in its middle, and at -99990 only
    // the last row shows, with its top at -10. At -5 the first row is cut, and at 1023 one pixel
    // of it remains.
    for (const int y : {-60000, -99990, -5, 0, 1000, 1023}) {
        ClearScreen();
        line.redraw(y);
        int drawn = 0;
        int visible_drawn = 0;
        for (const sim::Draw_Call& call : sim::calls_since_clear()) {
            if (call.kind != sim::Draw_Call::Kind::String) continue;
            ++drawn;
            // The row is worked out from the drawn position. The division drops a remainder, so
            // the ASSERT below rejects a position between two rows before the text is compared.
            const int row = (call.y - y) / 20;
            ASSERT_EQ(call.y, y + row * 20) << y;
            EXPECT_EQ(call.text, text.substr(static_cast<std::size_t>(row) * 49, 49)) << y;
            if (call.y > -20 && call.y < 1024) ++visible_drawn;
        }
        int visible = 0;
        for (int row = 0; row < 5000; ++row) {
            // A row shows when at least one of its 20 pixels lies between 0 and 1023, so its top
            // may be as high as -19.
            if (y + row * 20 > -20 && y + row * 20 < 1024) ++visible;
        }
        EXPECT_EQ(visible_drawn, visible) << y;
        EXPECT_LE(drawn, visible + 8) << y;
    }
}

// An empty line still has one segment, which ends at 0, so exactly one string is drawn and no
// mark.
TEST(Drawing, AnEmptyLineDrawsAnEmptyString) {
    Text_Area area(120, 500);
    const Line line("", &area.lines);
    ClearScreen();
    line.redraw(0);
    const std::vector<sim::Draw_Call>& calls = sim::calls_since_clear();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, sim::Draw_Call::Kind::String);
    EXPECT_EQ(calls[0].text, "");
}

// Only the number of segments is checked, and that the picture could be written; how the text
// looks is left to the eye.
TEST(Drawing, WrappedProseScreenshot) {
    Text_Area area(300, 500, "sim:prop", 24);
    area.lines.x_margin = 20;
    area.lines.line_spacing = 6;
    const Line line(prose(200), &area.lines);
    ClearScreen();
    line.redraw(20);
    SoftUpdate();
    EXPECT_GT(line.break_pos.size(), 3u);
    EXPECT_TRUE(sim::write_png(screenshot_path("line_wrapped_prose.png")));
}

}  // namespace

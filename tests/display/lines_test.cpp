// The scrollback: chunks cut into lines, the bound on their number, scrolling
// and the drawing of the visible lines. In sim:mono at size 20 a row is 20
// pixels high and every byte 12 pixels wide.
#include "display/lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim.h"
#include "text_area.h"

namespace {

using Texts = std::vector<std::string>;

// Takes the text alone, so that a case can compare contents without stating row breaks or heights.
Texts texts_of(const Lines& lines) {
    Texts texts;
    for (const Line& line : lines.text_lines) texts.push_back(line.text);
    return texts;
}

// The field open says whether the last line still waits for its line feed, in which case the next
// chunk continues it.
struct Chunk_Case {
    const char* name;
    Texts chunks;
    Texts expected;
    bool open;
};

// A line feed ends the line before it and does not begin another: "ab\n" is one line. An empty
// chunk, though, opens an empty line when none is open. In the tab case the open line has used two
// columns, and two blanks take it to column 4.
TEST(Chunks, BecomeLines) {
    const Chunk_Case cases[] = {
        {"an open line ended by the next chunk", {"ab", "cd\n"}, {"abcd"}, false},
        {"an ended line is not continued", {"ab\n", "cd"}, {"ab", "cd"}, true},
        {"a lone newline ends the open line", {"ab", "\n"}, {"ab"}, false},
        {"a lone newline after an ended line", {"ab\n", "\n"}, {"ab", ""}, false},
        {"a lone newline into an empty buffer", {"\n"}, {""}, false},
        {"an empty chunk into an empty buffer", {""}, {""}, true},
        {"an empty chunk after an ended line", {"ab\n", ""}, {"ab", ""}, true},
        {"an empty chunk while a line is open", {"ab", ""}, {"ab"}, true},
        {"a leading newline ends the open line", {"ab", "\ncd"}, {"ab", "cd"}, true},
        {"two newlines in a row", {"a\n\nb"}, {"a", "", "b"}, true},
        {"a tab continued across chunks", {"ab", "\tc\n"}, {"ab  c"}, false},
        {"several chunks of one line", {"a", "b", "c", "d\ne"}, {"abcd", "e"}, true},
    };
    for (const Chunk_Case& c : cases) {
        // The area is large enough that no case wraps or scrolls, so each line is one row of 20
        // pixels and the offset stays 0.
        Text_Area area(1000, 1000);
        for (const std::string& chunk : c.chunks) area.lines.add(chunk);
        EXPECT_EQ(texts_of(area.lines), c.expected) << c.name;
        EXPECT_EQ(area.lines.last_line_open, c.open) << c.name;
        EXPECT_EQ(area.lines.total_height, 20 * static_cast<int>(c.expected.size())) << c.name;
        EXPECT_EQ(area.lines.scroll_offset, 0) << c.name;
    }
}

// Output without a line feed goes on in a new line past 16384 bytes, as the
// emulated screen's scrollback does, however the chunks cut it.
TEST(Chunks, ALineStopsGrowingAtTheBound) {
    // A line of exactly 16384 bytes stays open, and a line feed after it ends it without leaving
    // an empty line behind. The next byte of text is what starts a new line.
    const std::size_t bound = 16384;
    const std::string full(bound, 'a');
    struct Case {
        const char* name;
        Texts chunks;
        Texts expected;
        bool open;
    };
    // The bound counts from the start of a line and not of a chunk. In the last case the chunk has
    // 16388 bytes, but its middle line has just 16384 and stays whole.
    const Case cases[] = {
        {"at the bound", {full}, {full}, true},
        {"at the bound, then its end", {full, "\n"}, {full}, false},
        {"one more byte", {full + "b"}, {full, "b"}, true},
        {"one more in the next chunk", {full, "b\n"}, {full, "b"}, false},
        {"three times over in one chunk",
         {full + full + full + "cd"},
         {full, full, full, "cd"},
         true},
        {"ended lines are not bounded again", {"x\n" + full + "\ny"}, {"x", full, "y"}, true},
    };
    for (const Case& c : cases) {
        Text_Area area(1000, 1000);
        for (const std::string& chunk : c.chunks) area.lines.add(chunk);
        EXPECT_EQ(texts_of(area.lines), c.expected) << c.name;
        EXPECT_EQ(area.lines.last_line_open, c.open) << c.name;
    }
    Text_Area area(1000, 1000);
    // Sixteen chunks bring the line to 16000 bytes; the seventeenth is split, 384 bytes filling it
    // and 616 starting the next. Six full lines hold 98304 bytes, which leaves 1696 for the
    // seventh.
    for (int i = 0; i < 100; ++i) area.lines.add(std::string(1000, 'z'));
    ASSERT_EQ(area.lines.text_lines.size(), 7u) << "100000 bytes in chunks of 1000";
    EXPECT_EQ(area.lines.text_lines.front().text.size(), bound);
    EXPECT_EQ(area.lines.text_lines.back().text.size(), 100000 - 6 * bound);
}

// The end is excluded: from 1 to 19 gives eighteen texts, numbers 1 to 18.
Texts numbered(const std::string& prefix, int from, int to) {
    Texts texts;
    for (int i = from; i < to; ++i) texts.push_back(prefix + std::to_string(i));
    return texts;
}

// Each part gets a line feed, and the last one is taken off again for an open line. With ended
// false, parts must not be empty, since pop_back on an empty string is undefined.
std::string chunk_of(const Texts& parts, bool ended) {
    std::string chunk;
    for (const std::string& part : parts) chunk += part + "\n";
    if (!ended) chunk.pop_back();
    return chunk;
}

Texts joined(Texts first, const Texts& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct Bound_Case {
    const char* name;
    bool held_line_open;
    int new_parts;
    Texts expected;
};

// Ten lines "old0" to "old9" are held, the last one ended or open; then a
// chunk of ended parts "new0", "new1", ... arrives. At most 20 lines are kept.
TEST(Chunks, KeepAtMostMaxLines) {
    // With an ended line, 10 + 19 lines make 29 and the oldest nine go, leaving old9. With an open
    // line, new0 joins old9, so there are 28 and eight go. With 21 parts the joined line is itself
    // the oldest of 21 and is dropped with its bytes.
    const Bound_Case cases[] = {
        {"19 parts after an ended line", false, 19, joined({"old9"}, numbered("new", 0, 19))},
        {"19 parts continuing an open line", true, 19,
         joined({"old8", "old9new0"}, numbered("new", 1, 19))},
        {"exactly 20 parts after an ended line", false, 20, numbered("new", 0, 20)},
        {"exactly 20 parts keep the open line's bytes", true, 20,
         joined({"old9new0"}, numbered("new", 1, 20))},
        {"21 parts continuing an open line", true, 21, numbered("new", 1, 21)},
        {"25 parts after an ended line", false, 25, numbered("new", 5, 25)},
    };
    for (const Bound_Case& c : cases) {
        Text_Area area(1000, 300);
        area.lines.max_lines = 20;
        area.lines.add(chunk_of(numbered("old", 0, 10), !c.held_line_open));
        area.lines.add(chunk_of(numbered("new", 0, c.new_parts), true));
        EXPECT_EQ(texts_of(area.lines), c.expected) << c.name;
        EXPECT_FALSE(area.lines.last_line_open) << c.name;
        // Nothing wraps at a width of 1000, so 20 lines are 400 pixels, and the view of 300 starts
        // at 100.
        EXPECT_EQ(area.lines.total_height, 20 * 20) << c.name;
        EXPECT_EQ(area.lines.scroll_offset, 20 * 20 - 300) << c.name;
    }
}

// Adds the heights up afresh, independently of the running total it is compared with.
int sum_of_heights(const Lines& lines) {
    int sum = 0;
    for (const Line& line : lines.text_lines) sum += line.height;
    return sum;
}

// The total height is kept as lines are continued, added and dropped; it
// must stay the sum of the heights held, and the view at the newest text.
TEST(Chunks, TotalHeightFollowsEveryLineAddedContinuedAndDropped) {
    // The chunks change heights in different ways. The 30 bytes after "two" make a line of 33
    // bytes, which grows from one row to four; "many18" grows to 56 bytes and seven rows; the
    // flood of 45 parts pushes out all that was held before; and the empty chunk opens a line that
    // the tail then fills.
    const Texts chunks = {
        "one\ntwo",
        std::string(30, 'x'),
        "\n",
        chunk_of(numbered("many", 0, 19), false),
        std::string(50, 'y') + "\nz",
        chunk_of(numbered("flood", 0, 45), true),
        "",
        "tail" + std::string(25, 'w'),
        "\n\n\n",
    };
    Text_Area area(120, 100);  // 9 bytes a row once wrapped
    area.lines.max_lines = 20;
    for (const std::string& chunk : chunks) {
        area.lines.add(chunk);
        EXPECT_LE(area.lines.text_lines.size(), 20u) << chunk;
        EXPECT_EQ(area.lines.total_height, sum_of_heights(area.lines)) << chunk;
        // After the first chunk there are 40 pixels of text in a view of 100, so the offset must
        // be 0 and not -60.
        EXPECT_EQ(area.lines.scroll_offset, std::max(0, area.lines.total_height - 100)) << chunk;
    }
}

TEST(Chunks, WrappedLinesCountTheirRows) {
    Text_Area area(120, 100);  // 9 bytes a row once wrapped
    area.lines.add("short\n" + std::string(20, 'w') + "\n");
    // Twenty bytes wrap into rows of 9, 9 and 2, three rows below the single one of "short".
    EXPECT_EQ(area.lines.total_height, 20 + 3 * 20);
}

// A text area of five rows of 20 pixels.
class Scrolling : public ::testing::Test {
protected:
    Scrolling() : area(1000, 100) {}

    void add_lines(int count) {
        for (int i = 0; i < count; ++i) area.lines.add("line" + std::to_string(i) + "\n");
    }

    // The calls counted are those since the last ClearScreen, so a test clears the screen right
    // before the redraw it examines. A wrapped line gives one string for each of its rows.
    Texts drawn_strings() const {
        Texts strings;
        for (const sim::Draw_Call& call : sim::calls_since_clear()) {
            if (call.kind == sim::Draw_Call::Kind::String) strings.push_back(call.text);
        }
        return strings;
    }

    // The top edges of the same calls drawn_strings reads, in the same order, so the two lists can
    // be matched entry by entry.
    std::vector<int> drawn_rows() const {
        std::vector<int> rows;
        for (const sim::Draw_Call& call : sim::calls_since_clear()) {
            if (call.kind == sim::Draw_Call::Kind::String) rows.push_back(call.y);
        }
        return rows;
    }

    Text_Area area;
};

TEST_F(Scrolling, NewestLineEndsAtTheBottom) {
    add_lines(8);
    EXPECT_EQ(area.lines.total_height, 160);
    EXPECT_EQ(area.lines.scroll_offset, 60);
}

TEST_F(Scrolling, ContentThatFitsDoesNotMove) {
    // Five rows fill the 100 pixels exactly, the largest content that cannot scroll.
    add_lines(5);
    area.lines.shift(30);
    EXPECT_EQ(area.lines.scroll_offset, 0);
    area.lines.shift(-30);
    EXPECT_EQ(area.lines.scroll_offset, 0);
}

TEST_F(Scrolling, StopsAtBothEnds) {
    add_lines(8);
    struct Step {
        int delta;
        int offset;
    };
    // The steps build on each other, starting from offset 60. A positive delta moves toward older
    // text and lowers the offset: 60 - 30 = 30, then 30 - 100 stops at 0, and -45 gives 45. The
    // last two are the ends of int, where 0 - (-2147483648) does not fit in an int.
    const Step steps[] = {{30, 30},    {100, 0},        {-45, 45},
                          {-1000, 60}, {2147483647, 0}, {-2147483647 - 1, 60}};
    for (const Step& step : steps) {
        area.lines.shift(step.delta);
        EXPECT_EQ(area.lines.scroll_offset, step.offset) << step.delta;
    }
}

TEST_F(Scrolling, OutputJumpsBackToTheNewestText) {
    add_lines(8);
    area.lines.shift(60);
    ASSERT_EQ(area.lines.scroll_offset, 0);
    // An open line counts as a row too: nine rows are 180 pixels, so the newest text is at offset
    // 80.
    area.lines.add("more");
    EXPECT_EQ(area.lines.scroll_offset, 80);
}

TEST_F(Scrolling, DrawsOnlyTheVisibleLines) {
    area.lines.y_margin = 10;
    add_lines(8);  // line2's bottom lies exactly on the top edge: it is drawn
    ClearScreen();
    area.lines.redraw();
    EXPECT_EQ(drawn_strings(), numbered("line", 2, 8));
    // At offset 60, line2 lies from 40 to 60 in the text, so it is drawn at 10 + 40 - 60 = -10.
    EXPECT_EQ(drawn_rows(), (std::vector<int>{-10, 10, 30, 50, 70, 90}));
}

TEST_F(Scrolling, DrawsALineFromAboveTheTextArea) {
    area.lines.y_margin = 10;
    add_lines(8);
    // The offset becomes 50, which cuts line2 in half: it starts at 10 + 40 - 50 = 0, above the
    // margin. At the other end line7 starts at 100 and runs past the area's bottom at 110.
    area.lines.shift(10);
    ClearScreen();
    area.lines.redraw();
    EXPECT_EQ(drawn_strings(), numbered("line", 2, 8));
    EXPECT_EQ(drawn_rows(), (std::vector<int>{0, 20, 40, 60, 80, 100}));
}

TEST_F(Scrolling, DrawsTheLowerRowsOfAWrappedLineCutByTheTop) {
    // The width is set before the text is added, so that the 27 bytes wrap into three rows of 9.
    area.lines.width = 120;
    area.lines.add(std::string(27, 'w') + "\n");  // three rows
    add_lines(4);
    ASSERT_EQ(area.lines.scroll_offset, 40);
    ClearScreen();
    area.lines.redraw();
    const Texts expected = joined({"wwwwwwwww", "wwwwwwwww", "wwwwwwwww"}, numbered("line", 0, 4));
    EXPECT_EQ(drawn_strings(), expected);
    // A line is drawn whole once part of it is visible: the row at -40 lies entirely above the
    // area and is still drawn along with the visible third row.
    EXPECT_EQ(drawn_rows(), (std::vector<int>{-40, -20, 0, 20, 40, 60, 80}));
}

// Lines of one to three rows, drawn at every scroll position: the rows
// drawn are those a walk from the oldest line finds, whichever end of the
// scrollback the first visible line is sought from.
TEST_F(Scrolling, DrawsTheSameRowsWhereverTheViewIs) {
    area.lines.width = 120;  // 9 bytes a row once wrapped
    for (int i = 0; i < 60; ++i) {
        // The lengths 9, 18 and 27 repeat, giving one, two and three rows. Twenty such groups of
        // 120 pixels make 2400, so the last offset is 2300.
        area.lines.add(
            std::string(9 * static_cast<std::size_t>(i % 3 + 1), static_cast<char>('a' + i % 26)) +
            "\n");
    }
    const int last_offset = area.lines.scroll_offset;
    for (int offset = 0; offset <= last_offset; offset += 7) {
        // The offset is set directly, without the limits shift applies; the loop itself keeps it
        // between 0 and the bottom. Steps of 7 reach offsets inside rows and, at each 140, one on
        // a row's edge.
        area.lines.scroll_offset = offset;
        std::vector<int> expected;
        int y = -offset;
        for (const Line& line : area.lines.text_lines) {
            if (y >= 100) break;
            // Equality counts as visible, as for a line whose bottom lies on the top edge, while a
            // line starting at 100 already ends the walk.
            if (y + line.height >= 0) {
                for (std::size_t row = 0; row < line.break_pos.size(); ++row) {
                    expected.push_back(y + 20 * static_cast<int>(row));
                }
            }
            y += line.height;
        }
        ClearScreen();
        area.lines.redraw();
        EXPECT_EQ(drawn_rows(), expected) << offset;
    }
}

// Size 6 with a spacing of -6 leaves no height, and each row still counts one pixel: 300 lines are
// 300 high. At offset 200 the line199 ends on the top edge, so 101 lines are drawn.
TEST_F(Scrolling, RowsOfNoHeightStillStackDownward) {
    area.use_font_size(6);
    area.lines.line_spacing = -6;
    add_lines(300);  // the line whose bottom is on the top edge is drawn too
    EXPECT_EQ(area.lines.total_height, 300);
    EXPECT_EQ(area.lines.scroll_offset, 200);
    ClearScreen();
    area.lines.redraw();
    EXPECT_EQ(drawn_strings(), numbered("line", 199, 300));
}

TEST(Rewrapping, LargerFontRewrapsAndScrollsToTheBottom) {
    Text_Area area(120, 100);
    // Ten bytes are 120 pixels and just fit one row at size 20, so the eight lines are 160 high
    // and a shift of 60 reaches the oldest.
    for (int i = 0; i < 8; ++i) area.lines.add("0123456789\n");
    area.lines.shift(60);
    ASSERT_EQ(area.lines.scroll_offset, 0);

    // The font is switched first, and then the lines are measured anew. A byte is now 18 pixels,
    // and (120 - 10) / 18 gives 6 bytes to a wrapped row.
    area.use_font_size(30);
    area.lines.change_font_size(30);
    EXPECT_EQ(area.lines.font_size, 30);
    EXPECT_EQ(area.lines.text_lines.front().break_pos, (std::vector<unsigned int>{6, 10}));
    EXPECT_EQ(area.lines.total_height, 8 * 2 * 30);
    EXPECT_EQ(area.lines.scroll_offset, 8 * 2 * 30 - 100);
}

TEST(Rewrapping, NewScreenDimensionsComeFromThePlatform) {
    // The area starts with no size at all, so the sizes below can come only from the platform's
    // screen and the margins.
    Text_Area area(0, 0);
    area.lines.x_margin = 10;
    area.lines.y_margin = 20;
    area.lines.screen_dimensions_changed();
    EXPECT_EQ(area.lines.width, 758 - 20);
    EXPECT_EQ(area.lines.height, 1024 - 40);

    area.lines.add(std::string(70, 'x') + "\n");  // 840 pixels: wraps in portrait only
    EXPECT_EQ(area.lines.text_lines.front().break_pos.size(), 2u);
    // Turning the screen does not reach the lines by itself; the call after it takes the new size
    // and wraps the held text again.
    SetOrientation(1);
    area.lines.screen_dimensions_changed();
    EXPECT_EQ(area.lines.width, 1024 - 20);
    EXPECT_EQ(area.lines.height, 758 - 40);
    EXPECT_EQ(area.lines.text_lines.front().break_pos.size(), 1u);
}

}  // namespace

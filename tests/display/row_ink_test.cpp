// Where a row's text puts ink, in a font of 12 pixels a character.
#include "display/row_ink.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim.h"

namespace {

using Spans = std::vector<Ink_Span>;

class Row_Ink_Test : public ::testing::Test {
protected:
    Row_Ink_Test() {
        sim::reset();
        font = OpenFont("sim:mono", 20, 1);
        SetFont(font, BLACK);
    }
    ~Row_Ink_Test() override { CloseFont(font); }

    ifont* font = nullptr;
};

TEST_F(Row_Ink_Test, RunsOfCharactersApartByTheGapOrMore) {
    const struct {
        const char* text;
        size_t from;
        Spans expected;
    } cases[] = {
        {"", 0, {}},
        {"    ", 0, {}},
        {"word", 0, {{0, 48}}},
        {"  indented", 0, {{24, 120}}},
        {"a  b", 0, {{0, 48}}},             // two blanks: one run
        {"a   b", 0, {{0, 12}, {48, 60}}},  // three: two
        {"ab   cd   ef", 0, {{0, 24}, {60, 84}, {120, 144}}},
        {"ab   cd   ef", 6, {{72, 84}, {120, 144}}},  // from inside a run
        {"trailing   ", 0, {{0, 96}}},
    };
    for (const auto& c : cases) {
        const Byte_Range range{c.from, std::string(c.text).size()};
        EXPECT_EQ(ink_spans(c.text, range, 3), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(Row_Ink_Test, ARangeEndsTheRuns) {
    EXPECT_EQ(ink_spans("ab   cd   ef", Byte_Range{0, 6}, 3), (Spans{{0, 24}, {60, 72}}));
    EXPECT_EQ(ink_spans("ab   cd   ef", Byte_Range{0, 3}, 3), (Spans{{0, 24}}));
    EXPECT_EQ(ink_spans("ab   cd   ef", Byte_Range{2, 5}, 3), Spans{});
}

TEST_F(Row_Ink_Test, TwoRowsDifferBetweenWhatTheyShareAtTheStartAndAtTheSamePlaceAtTheEnd) {
    const struct {
        const char* now;
        const char* was;
        Byte_Range expected_now;
        Byte_Range expected_was;
    } cases[] = {
        {"line 13 of a file", "line 12 of a file", {6, 7}, {6, 7}},
        {"same", "same", {4, 4}, {4, 4}},
        {"$ ls -l", "$ ls", {4, 7}, {4, 4}},
        {"ab", "abab", {2, 2}, {2, 4}},  // the shared end would overlap the shared start
        // The shared end stands elsewhere in each: it is drawn anew too.
        {"x 10 done", "x 9 done", {2, 9}, {2, 8}},
        {"caf\xc3\xa9 au lait", "caf\xc3\xa8 au lait", {3, 5}, {3, 5}},
    };
    for (const auto& c : cases) {
        const Differing_Bytes d = differing_bytes(c.now, c.was);
        EXPECT_EQ(d.now.from, c.expected_now.from) << c.now;
        EXPECT_EQ(d.now.to, c.expected_now.to) << c.now;
        EXPECT_EQ(d.was.from, c.expected_was.from) << c.now;
        EXPECT_EQ(d.was.to, c.expected_was.to) << c.now;
    }
}

TEST_F(Row_Ink_Test, SpansOfTwoRowsJoinWhereTheyMeet) {
    EXPECT_EQ(joined_spans({{0, 10}, {50, 60}}, {{5, 20}, {60, 70}, {100, 110}}),
              (Spans{{0, 20}, {50, 70}, {100, 110}}));
    EXPECT_EQ(joined_spans({}, {{30, 40}, {0, 10}}), (Spans{{0, 10}, {30, 40}}));
}

}  // namespace

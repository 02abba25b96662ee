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
        EXPECT_EQ(ink_spans(c.text, c.from, 3), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(Row_Ink_Test, SpansOfTwoRowsJoinWhereTheyMeet) {
    EXPECT_EQ(joined_spans({{0, 10}, {50, 60}}, {{5, 20}, {60, 70}, {100, 110}}),
              (Spans{{0, 20}, {50, 70}, {100, 110}}));
    EXPECT_EQ(joined_spans({}, {{30, 40}, {0, 10}}), (Spans{{0, 10}, {30, 40}}));
}

}  // namespace

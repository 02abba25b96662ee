// Merging the areas of one redraw: close ones into their bounding box, and
// the cheapest pairs until few are left.
#include "screen/update_areas.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Rect = std::array<int, 5>;  // x, y, w, h, grey

// Runs merged_areas on plain arrays, which compare and print without help from the area types. Any
// grey other than 0 counts as set and comes back as 1, so expected values must use 1.
std::vector<Rect> merged(const std::vector<Rect>& rects, long long allowance, size_t most) {
    std::vector<Update_Area> areas;
    for (const Rect& r : rects)
        areas.push_back(Update_Area{irect{r[0], r[1], r[2], r[3], 0}, r[4] != 0});
    std::vector<Rect> out;
    for (const Update_Area& a : merged_areas(areas, allowance, most)) {
        out.push_back(Rect{a.rect.x, a.rect.y, a.rect.w, a.rect.h, a.grey ? 1 : 0});
    }
    return out;
}

// The allowance bounds the area a merge may add, limit included: two 10 by 10 squares with a gap
// of 5 cover 200, their box 25 by 10 covers 250, so 50 merges them and 49 does not. The limit on
// the count overrides it: with an allowance of 0 and at most two areas, the pair that adds only
// 100 still merges. A crossing area splits into the parts above and below, 20 by 5 each, if three
// areas may remain; with two, the box from y 5 to 25 replaces both.
TEST(Update_Areas, MergesWhatAddsLittleAndKeepsWhatIsFarApart) {
    const struct {
        const char* name;
        std::vector<Rect> areas;
        long long allowance;
        size_t most;
        std::vector<Rect> expected;
    } cases[] = {
        {"nothing", {}, 100, 4, {}},
        {"an empty area is dropped",
         {{0, 0, 0, 10, 0}, {5, 5, 10, 10, 0}},
         0,
         4,
         {{5, 5, 10, 10, 0}}},
        {"rows one under the other",
         {{0, 0, 100, 10, 0}, {0, 10, 100, 10, 0}},
         0,
         4,
         {{0, 0, 100, 20, 0}}},
        {"one inside the other",
         {{0, 0, 100, 100, 0}, {10, 10, 5, 5, 1}},
         0,
         4,
         {{0, 0, 100, 100, 1}}},
        {"overlapping: the smaller gives the part the larger covers, with its greys",
         {{0, 0, 100, 10, 0}, {90, 5, 5, 100, 1}},
         0,
         4,
         {{0, 0, 100, 10, 1}, {90, 10, 5, 95, 1}}},
        {"far apart",
         {{0, 0, 10, 10, 0}, {500, 900, 10, 10, 0}},
         100,
         4,
         {{0, 0, 10, 10, 0}, {500, 900, 10, 10, 0}}},
        {"close: the gap is within the allowance",
         {{0, 0, 10, 10, 0}, {15, 0, 10, 10, 0}},
         50,
         4,
         {{0, 0, 25, 10, 0}}},
        {"close, but the gap is more than the allowance",
         {{0, 0, 10, 10, 0}, {15, 0, 10, 10, 0}},
         49,
         4,
         {{0, 0, 10, 10, 0}, {15, 0, 10, 10, 0}}},
        {"too many: the cheapest pair goes first",
         {{0, 0, 10, 10, 0}, {20, 0, 10, 10, 0}, {500, 500, 10, 10, 0}},
         0,
         2,
         {{0, 0, 30, 10, 0}, {500, 500, 10, 10, 0}}},
        {"at most one", {{0, 0, 10, 10, 0}, {500, 500, 10, 10, 1}}, 0, 1, {{0, 0, 510, 510, 1}}},
        {"one crossing another comes apart in three, where three may go",
         {{0, 10, 100, 10, 0}, {40, 5, 20, 20, 0}},
         0,
         3,
         {{0, 10, 100, 10, 0}, {40, 5, 20, 5, 0}, {40, 20, 20, 5, 0}}},
        {"one crossing another, where only two may go: merged instead",
         {{0, 10, 100, 10, 0}, {40, 5, 20, 20, 0}},
         0,
         2,
         {{0, 5, 100, 20, 0}}},
    };
    for (const auto& c : cases) {
        // Vectors compare element by element, so the order of the resulting areas is checked as
        // well as their contents.
        EXPECT_EQ(merged(c.areas, c.allowance, c.most), c.expected) << c.name;
    }
}

}  // namespace

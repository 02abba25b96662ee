// The areas of the panel that one redraw changed, made into few rectangles
// for the panel's updates: two go into their bounding box where that adds
// little area, and the pairs that add the least until few are left.
#pragma once

#include <cstddef>
#include <vector>

#include "inkview.h"

struct Update_Area {
    irect rect;
    bool grey = false;  // holds greys, which a monochrome update would lose
};

// The smallest rectangle holding both; an empty one (w or h 0) adds nothing.
irect bounding_box(const irect& a, const irect& b);

// Merges areas whose bounding box adds at most allowance pixels to what they
// cover, then the least costly pairs until at most `most` are left; then,
// where two overlap, the smaller loses the part the larger covers (a few
// more areas, none overlapping). A merged area holds greys when either did.
std::vector<Update_Area> merged_areas(std::vector<Update_Area> areas, long long allowance,
                                      std::size_t most);

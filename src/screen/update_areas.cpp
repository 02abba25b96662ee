#include "screen/update_areas.h"

#include <algorithm>
#include <limits>

namespace {

long long area_of(const irect& r) {
    // Negative sides count as 0, and the product is made in 64 bits so that large areas do not
    // overflow.
    return static_cast<long long>(std::max(r.w, 0)) * std::max(r.h, 0);
}

bool empty(const irect& r) {
    return r.w <= 0 || r.h <= 0;
}

long long overlap_of(const irect& a, const irect& b) {
    const int w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    // Both sides must be tested: two negative ones would multiply to a positive overlap.
    return w > 0 && h > 0 ? static_cast<long long>(w) * h : 0;
}

// What one update of the bounding box covers beyond the two.
long long cost_of_merging(const irect& a, const irect& b) {
    // The overlap is added back because it was subtracted with both areas. Two 10 by 10 squares
    // with a gap of 10 between them cost 300 - 200 = 100; one area inside another costs 0.
    return area_of(bounding_box(a, b)) - area_of(a) - area_of(b) + overlap_of(a, b);
}

// The parts of r outside cut: up to four rectangles.
std::vector<irect> outside(const irect& r, const irect& cut) {
    // The two must overlap. For a 10 by 10 square at (0, 0) cut by one at (5, 5), the strip above
    // is 10 by 5 and the one on the left 5 by 5; the other two have no extent and are dropped.
    const int top = std::max(r.y, cut.y);
    const int bottom = std::min(r.y + r.h, cut.y + cut.h);
    const int left = std::max(r.x, cut.x);
    const int right = std::min(r.x + r.w, cut.x + cut.w);
    std::vector<irect> parts;
    const auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) parts.push_back(irect{x, y, w, h, 0});
    };
    add(r.x, r.y, r.w, top - r.y);
    add(r.x, bottom, r.w, r.y + r.h - bottom);
    add(r.x, top, left - r.x, bottom - top);
    add(right, top, r.x + r.w - right, bottom - top);
    return parts;
}

// An update of areas that overlap would wait for the other's: where two do,
// the smaller gives the part the larger covers to it, with its greys.
std::vector<Update_Area> without_overlaps(std::vector<Update_Area> areas) {
    for (std::size_t i = 0; i < areas.size(); ++i) {
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            if (overlap_of(areas[i].rect, areas[j].rect) == 0) continue;
            const bool i_larger = area_of(areas[i].rect) >= area_of(areas[j].rect);
            Update_Area& larger = areas[i_larger ? i : j];
            // A copy, because the original is erased below while its parts still have to be added.
            const Update_Area smaller = areas[i_larger ? j : i];
            larger.grey = larger.grey || smaller.grey;
            std::vector<Update_Area> parts;
            for (const irect& part : outside(smaller.rect, larger.rect)) {
                parts.push_back(Update_Area{part, smaller.grey});
            }
            areas.erase(areas.begin() + static_cast<long>(i_larger ? j : i));
            areas.insert(areas.end(), parts.begin(), parts.end());
            // Erasing and adding shift the positions, so the search starts again. It ends because
            // each cut lowers the summed area by the overlap.
            return without_overlaps(std::move(areas));
        }
    }
    return areas;
}

}  // namespace

irect bounding_box(const irect& a, const irect& b) {
    // An empty rectangle must not count, or its position would stretch the box.
    if (empty(a)) return b;
    if (empty(b)) return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w);
    const int bottom = std::max(a.y + a.h, b.y + b.h);
    return irect{left, top, right - left, bottom - top, 0};
}

namespace {

// Below this many areas, a merge's cost counts the areas its box takes in too.
constexpr std::size_t few_areas = 32;

// The bounding box of two areas grown over every area it meets, which would
// otherwise wait for it or be cut apart: the box, its areas, what they cover.
struct Closure {
    irect box;
    std::vector<std::size_t> members;
    long long covered;

    long long cost() const { return area_of(box) - covered; }
};

Closure closure_of(const std::vector<Update_Area>& areas, std::size_t i, std::size_t j) {
    const irect& a = areas[i].rect;
    const irect& b = areas[j].rect;
    Closure c{bounding_box(a, b), {i, j}, area_of(a) + area_of(b) - overlap_of(a, b)};
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t k = 0; k < areas.size(); ++k) {
            if (std::find(c.members.begin(), c.members.end(), k) != c.members.end()) continue;
            if (overlap_of(c.box, areas[k].rect) == 0) continue;
            c.members.push_back(k);
            c.covered += area_of(areas[k].rect);
            c.box = bounding_box(c.box, areas[k].rect);
            grew = true;
        }
    }
    return c;
}

// The areas with the closure's members replaced by its box, where the first of them stood.
std::vector<Update_Area> merge(const std::vector<Update_Area>& areas, const Closure& c) {
    const std::size_t first = *std::min_element(c.members.begin(), c.members.end());
    bool grey = false;
    for (const std::size_t k : c.members) grey = grey || areas[k].grey;
    std::vector<Update_Area> merged;
    for (std::size_t k = 0; k < areas.size(); ++k) {
        if (k == first) {
            merged.push_back(Update_Area{c.box, grey});
        } else if (std::find(c.members.begin(), c.members.end(), k) == c.members.end()) {
            merged.push_back(areas[k]);
        }
    }
    return merged;
}

// The cheapest merges until at most `most` are left, and those costing no more than allowance.
std::vector<Update_Area> cheapest_merges(std::vector<Update_Area> areas, long long allowance,
                                         std::size_t most) {
    while (areas.size() > 1) {
        const bool few = areas.size() <= few_areas;
        Closure best{};
        long long best_cost = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (few) {
                    Closure c = closure_of(areas, i, j);
                    if (c.cost() < best_cost) {
                        best_cost = c.cost();
                        best = std::move(c);
                    }
                    continue;
                }
                const long long cost = cost_of_merging(areas[i].rect, areas[j].rect);
                if (cost < best_cost) {
                    best_cost = cost;
                    best.members = {i, j};
                }
            }
        }
        if (best_cost > allowance && areas.size() <= most) break;
        if (!few) best = closure_of(areas, best.members[0], best.members[1]);
        areas = merge(areas, best);
    }
    return areas;
}

}  // namespace

// Taking overlaps apart may make more than `most`: then fewer are merged to, until they fit.
std::vector<Update_Area> merged_areas(std::vector<Update_Area> areas, long long allowance,
                                      std::size_t most) {
    areas.erase(std::remove_if(areas.begin(), areas.end(),
                               [](const Update_Area& a) { return empty(a.rect); }),
                areas.end());
    most = std::max<std::size_t>(most, 1);
    areas = cheapest_merges(std::move(areas), allowance, most);
    for (std::size_t fewer = areas.size();; --fewer) {
        areas = cheapest_merges(std::move(areas), allowance, fewer);
        std::vector<Update_Area> apart = without_overlaps(areas);
        if (apart.size() <= most || fewer <= 1) return apart;
    }
}

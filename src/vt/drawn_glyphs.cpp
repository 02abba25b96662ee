#include "vt/drawn_glyphs.h"

#include <algorithm>
#include <cstddef>

#include "inkview.h"

namespace {

// The arms of each box-drawing character from U+2500, up, right, down and
// left: '.' none, 'l' light, 'h' heavy, 'd' double.
const char* const box_arms[] = {
    ".l.l", ".h.h", "l.l.", "h.h.", ".l.l", ".h.h", "l.l.", "h.h.",  // 2500
    ".l.l", ".h.h", "l.l.", "h.h.", ".ll.", ".hl.", ".lh.", ".hh.",  // 2508
    "..ll", "..lh", "..hl", "..hh", "ll..", "lh..", "hl..", "hh..",  // 2510
    "l..l", "l..h", "h..l", "h..h", "lll.", "lhl.", "hll.", "llh.",  // 2518
    "hlh.", "hhl.", "lhh.", "hhh.", "l.ll", "l.lh", "h.ll", "l.hl",  // 2520
    "h.hl", "h.lh", "l.hh", "h.hh", ".lll", ".llh", ".hll", ".hlh",  // 2528
    ".lhl", ".lhh", ".hhl", ".hhh", "ll.l", "ll.h", "lh.l", "lh.h",  // 2530
    "hl.l", "hl.h", "hh.l", "hh.h", "llll", "lllh", "lhll", "lhlh",  // 2538
    "hlll", "llhl", "hlhl", "hllh", "hhll", "llhh", "lhhl", "hhlh",  // 2540
    "lhhh", "hlhh", "hhhl", "hhhh", ".l.l", ".h.h", "l.l.", "h.h.",  // 2548
    ".d.d", "d.d.", ".dl.", ".ld.", ".dd.", "..ld", "..dl", "..dd",  // 2550
    "ld..", "dl..", "dd..", "l..d", "d..l", "d..d", "ldl.", "dld.",  // 2558
    "ddd.", "l.ld", "d.dl", "d.dd", ".dld", ".ldl", ".ddd", "ld.d",  // 2560
    "dl.l", "dd.d", "ldld", "dldl", "dddd", ".ll.", "..ll", "l..l",  // 2568
    "ll..", "....", "....", "....", "...l", "l...", ".l..", "..l.",  // 2570
    "...h", "h...", ".h..", "..h.", ".h.l", "l.h.", ".l.h", "h.l.",  // 2578
};

// The table has one entry for each code point from here up to first_block, so the difference is
// the index: 0x2514 is entry 20, "ll..", with light arms up and right.
constexpr uint32_t first_box = 0x2500;
constexpr uint32_t first_block = 0x2580;
constexpr uint32_t last_block = 0x259f;

struct Span {
    int start;
    int length;
};

int light_width(const Cell_Box& box) {
    // Narrow cells would otherwise round down to a line of no width.
    return std::max(1, box.width / 10);
}

int thickness(char weight, const Cell_Box& box) {
    const int light = light_width(box);
    switch (weight) {
        case 'l':
            return light;
        case 'h':
            // Always wider than a light line, even at one pixel. In a cell 20 wide, light is 2,
            // heavy 5 and double 6.
            return 2 * light + 1;
        case 'd':
            // Two light lines with a gap of the same width between them.
            return 3 * light;
        default:
            return 0;
    }
}

// A band of this thickness centred across a length, the same in every cell.
Span centred(int origin, int length, int band) {
    return Span{origin + (length - band) / 2, band};
}

// The bands of one arm across the line it runs on: one, or two for a double arm.
int bands(char weight, const Cell_Box& box, Span centre, Span out[2]) {
    if (weight == 'd') {
        const int light = light_width(box);
        // With a light width of 2 and a centre starting at 7, the bands cover 7 to 9 and 11 to 13,
        // the ends not included.
        out[0] = Span{centre.start, light};
        out[1] = Span{centre.start + 2 * light, light};
        return 2;
    }
    out[0] = centre;
    return 1;
}

// Dashed lines: how many dashes the character has, 0 for a solid one.
int dashes(uint32_t code_point) {
    if (code_point >= 0x2504 && code_point <= 0x2507) return 3;
    if (code_point >= 0x2508 && code_point <= 0x250b) return 4;
    if (code_point >= 0x254c && code_point <= 0x254f) return 2;
    return 0;
}

void fill_dashed(bool horizontal, Span along, Span across, int count, int ink) {
    for (int dash = 0; dash < count; ++dash) {
        // Both ends are worked out from the full length, so rounding never adds up: 20 pixels in
        // three shares split at 0, 6, 13 and 20, and the last share ends on the cell's edge.
        const int from = along.start + dash * along.length / count;
        const int to = along.start + (dash + 1) * along.length / count;
        // A gap of a quarter of each dash's share, at least a pixel.
        const int length = std::max(1, (to - from) - std::max(1, (to - from) / 4));
        if (horizontal) {
            FillArea(from, across.start, length, across.length, ink);
        } else {
            FillArea(across.start, from, across.length, length, ink);
        }
    }
}

void draw_box(uint32_t code_point, const Cell_Box& box, int ink) {
    const char* arms = box_arms[code_point - first_box];
    const int right_edge = box.x + box.width;
    const int bottom_edge = box.y + box.height;
    // The diagonals have no arms in the table and are drawn corner to corner; 0x2573 passes both
    // tests and gets both lines. The edges lie one past the cell, hence the minus one.
    if (code_point >= 0x2571 && code_point <= 0x2573) {
        if (code_point != 0x2572) DrawLine(box.x, bottom_edge - 1, right_edge - 1, box.y, ink);
        if (code_point != 0x2571) DrawLine(box.x, box.y, right_edge - 1, bottom_edge - 1, ink);
        return;
    }
    const char up = arms[0];
    const char right = arms[1];
    const char down = arms[2];
    const char left = arms[3];
    // The square where the arms meet: each arm reaches across it.
    const int vertical_band = std::max({thickness(up, box), thickness(down, box),
                                        up == '.' && down == '.' ? thickness(left, box) : 0,
                                        up == '.' && down == '.' ? thickness(right, box) : 0});
    // The square is as tall as the thickest horizontal arm. With no such arm, the vertical ones
    // lend their thickness, so in a plain vertical line the two halves overlap in the middle
    // instead of meeting at a rounded point.
    const int horizontal_band = std::max({thickness(left, box), thickness(right, box),
                                          left == '.' && right == '.' ? thickness(up, box) : 0,
                                          left == '.' && right == '.' ? thickness(down, box) : 0});
    const Span middle_x = centred(box.x, box.width, vertical_band);
    const Span middle_y = centred(box.y, box.height, horizontal_band);
    const int count = dashes(code_point);

    // Scratch space for both lambdas, refilled by bands on each call.
    Span across[2];
    const auto horizontal_arm = [&](char weight, int from, int to) {
        if (weight == '.') return;
        // Centred by the arm's own weight, not by the meeting square, so a light arm stays in line
        // with the light line of the next cell even where it meets a heavy one.
        const int n =
            bands(weight, box, centred(box.y, box.height, thickness(weight, box)), across);
        for (int band = 0; band < n; ++band) {
            if (count > 0) {
                fill_dashed(true, Span{from, to - from}, across[band], count, ink);
            } else {
                FillArea(from, across[band].start, to - from, across[band].length, ink);
            }
        }
    };
    const auto vertical_arm = [&](char weight, int from, int to) {
        if (weight == '.') return;
        const int n = bands(weight, box, centred(box.x, box.width, thickness(weight, box)), across);
        for (int band = 0; band < n; ++band) {
            if (count > 0) {
                fill_dashed(false, Span{from, to - from}, across[band], count, ink);
            } else {
                FillArea(across[band].start, from, across[band].length, to - from, ink);
            }
        }
    };
    // A dashed line is one line across the whole cell, its dashes spread evenly.
    if (count > 0) {
        // Every dashed character has equal arms on opposite sides, so the left or the up arm
        // stands for both; the one that is absent returns at once.
        horizontal_arm(left, box.x, right_edge);
        vertical_arm(up, box.y, bottom_edge);
        return;
    }
    // Each arm goes to the far side of the square, not just to its middle, or the outer corner of
    // a bend such as "..ll" would be left unfilled.
    horizontal_arm(left, box.x, middle_x.start + middle_x.length);
    horizontal_arm(right, middle_x.start, right_edge);
    vertical_arm(up, box.y, middle_y.start + middle_y.length);
    vertical_arm(down, middle_y.start, bottom_edge);
}

int mix(int ink, int paper, int ink_quarters) {
    int mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = ink >> shift & 0xff;
        const int b = paper >> shift & 0xff;
        // Each channel is mixed alone and shifted back after the division: black ink at one
        // quarter on white paper gives 255 * 3 / 4 = 191.
        mixed |= (a * ink_quarters + b * (4 - ink_quarters)) / 4 << shift;
    }
    return mixed;
}

void draw_block(uint32_t code_point, const Cell_Box& box, int ink, int paper) {
    const int w = box.width;
    const int h = box.height;
    const int half_w = w / 2;
    const int half_h = h / 2;
    // Rounds to the nearest pixel, and eight eighths give exactly the full length: three eighths
    // of 20 is 64 / 8 = 8.
    const auto eighths = [](int length, int n) { return (length * n + 4) / 8; };
    if (code_point == 0x2580) {
        FillArea(box.x, box.y, w, half_h, ink);
    } else if (code_point <= 0x2588) {
        // The code point's offset is the height in eighths, from 1 up to the full block at 8. In a
        // cell 21 high, 0x2584 gets 11 rows, just what 0x2580 leaves under its 10.
        const int height = eighths(h, static_cast<int>(code_point - 0x2580));
        FillArea(box.x, box.y + h - height, w, height, ink);
    } else if (code_point <= 0x258f) {
        // These run the other way: 0x2589 is seven eighths wide and 0x258f one.
        FillArea(box.x, box.y, eighths(w, static_cast<int>(0x2590 - code_point)), h, ink);
    } else if (code_point == 0x2590) {
        // Takes the rest of the width, so an odd cell keeps its last column.
        FillArea(box.x + half_w, box.y, w - half_w, h, ink);
    } else if (code_point <= 0x2593) {
        // The three shades are flat mixes of one, two and three quarters ink, not dot patterns;
        // nothing else here uses paper.
        FillArea(box.x, box.y, w, h, mix(ink, paper, static_cast<int>(code_point - 0x2590)));
    } else if (code_point == 0x2594) {
        FillArea(box.x, box.y, w, eighths(h, 1), ink);
    } else if (code_point == 0x2595) {
        const int width = eighths(w, 1);
        FillArea(box.x + w - width, box.y, width, h, ink);
    } else {
        // Quadrants, as bits: upper left, upper right, lower left, lower right.
        static const int quadrants[] = {0x4, 0x8, 0x1, 0xd, 0x9, 0x7, 0xb, 0x2, 0x6, 0xe};
        // 0x2599 is entry 3, 0xd, which sets all but the upper right. The ten entries end at
        // last_block.
        const int bits = quadrants[code_point - 0x2596];
        if (bits & 0x1) FillArea(box.x, box.y, half_w, half_h, ink);
        if (bits & 0x2) FillArea(box.x + half_w, box.y, w - half_w, half_h, ink);
        if (bits & 0x4) FillArea(box.x, box.y + half_h, half_w, h - half_h, ink);
        if (bits & 0x8) FillArea(box.x + half_w, box.y + half_h, w - half_w, h - half_h, ink);
    }
}

// The DEC scan lines 1, 3, 7 and 9 of nine, the fifth being U+2500's.
void draw_scan_line(uint32_t code_point, const Cell_Box& box, int ink) {
    static const int scan[] = {1, 3, 7, 9};
    const int band = light_width(box);
    const int line = scan[code_point - 0x23ba];
    FillArea(box.x, box.y + (line - 1) * (box.height - band) / 8, box.width, band, ink);
}

struct Range {
    uint32_t first;
    uint32_t last;
};

// Characters that take no room and draw nothing: joiners, direction marks,
// variation selectors, the byte order mark, tags. A font that lacks them
// would draw each as a box over its neighbour.
const Range invisible[] = {
    {0x034f, 0x034f}, {0x061c, 0x061c}, {0x115f, 0x1160},   {0x17b4, 0x17b5},   {0x180b, 0x180f},
    {0x200b, 0x200f}, {0x202a, 0x202e}, {0x2060, 0x206f},   {0x3164, 0x3164},   {0xfe00, 0xfe0f},
    {0xfeff, 0xfeff}, {0xffa0, 0xffa0}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0000, 0xe0fff},
};

// Scripts and symbols monospaced faces lack and the platform's proportional
// face has, or is likelier to have, as the face the reader's own screens use
// in every language it offers; the rest (Latin, Greek, Cyrillic, arrows,
// the common symbols) comes from the terminal's own font, which keeps it in
// its cells, as do the private use area's icons, which only a font of the
// user's own choosing means. Each range a block or blocks, in order.
const Range from_fallback[] = {
    {0x0590, 0x05ff},    // Hebrew
    {0x0600, 0x06ff},    // Arabic
    {0x0700, 0x074f},    // Syriac
    {0x0750, 0x077f},    // Arabic supplement
    {0x0780, 0x07bf},    // Thaana
    {0x07c0, 0x07ff},    // N'Ko
    {0x0800, 0x08ff},    // Samaritan to Arabic extended
    {0x0900, 0x0dff},    // the Indic scripts
    {0x0e00, 0x0eff},    // Thai, Lao
    {0x0f00, 0x109f},    // Tibetan, Myanmar
    {0x1100, 0x11ff},    // Hangul jamo
    {0x1200, 0x139f},    // Ethiopic, Cherokee
    {0x1400, 0x169f},    // Canadian syllabics, Ogham
    {0x2100, 0x218f},    // letterlike symbols, number forms
    {0x2460, 0x24ff},    // enclosed alphanumerics
    {0x27f0, 0x27ff},    // supplemental arrows A
    {0x2800, 0x28ff},    // Braille
    {0x2900, 0x2aff},    // supplemental arrows B, mathematical symbols and operators
    {0x2d30, 0x2d7f},    // Tifinagh
    {0x2e80, 0x303f},    // CJK radicals, symbols and punctuation
    {0x3040, 0x31ff},    // kana, bopomofo, Hangul compatibility jamo
    {0x3200, 0x9fff},    // enclosed CJK, CJK ideographs
    {0xa000, 0xa4cf},    // Yi
    {0xac00, 0xd7ff},    // Hangul syllables
    {0xf900, 0xfaff},    // CJK compatibility ideographs
    {0xfb00, 0xfdff},    // alphabetic and Arabic presentation forms
    {0xfe30, 0xfe4f},    // CJK compatibility forms
    {0xfe70, 0xfeff},    // Arabic presentation forms B
    {0xff00, 0xffef},    // halfwidth and fullwidth forms
    {0x1d400, 0x1d7ff},  // mathematical alphanumeric symbols
    {0x1f000, 0x1faff},  // game pieces, emoji, pictographs
    {0x20000, 0x3ffff},  // the CJK ideographs beyond the first plane
};

template <std::size_t N>
bool in_ranges(const Range (&ranges)[N], uint32_t code_point) {
    const Range* end = ranges + N;
    const Range* found =
        std::upper_bound(ranges, end, code_point,
                         [](uint32_t point, const Range& range) { return point < range.first; });
    return found != ranges && code_point <= (found - 1)->last;
}

}  // namespace

Glyph_Source glyph_source(uint32_t code_point) {
    // Most of what a terminal shows, asked first.
    if (code_point < 0x0590) return Glyph_Source::font;
    if (code_point >= first_box && code_point <= last_block) return Glyph_Source::drawn;
    if (code_point >= 0x23ba && code_point <= 0x23bd) return Glyph_Source::drawn;
    // Control pictures: in none of the fonts a reader or a PC is known to have.
    if (code_point >= 0x2400 && code_point <= 0x243f) return Glyph_Source::placeholder;
    if (in_ranges(invisible, code_point)) return Glyph_Source::none;
    if (in_ranges(from_fallback, code_point)) return Glyph_Source::fallback;
    return Glyph_Source::font;
}

bool drawn_in_grey(uint32_t code_point) {
    return code_point >= 0x2591 && code_point <= 0x2593;
}

void draw_glyph(uint32_t code_point, const Cell_Box& box, int ink, int paper) {
    if (code_point >= first_box && code_point < first_block) {
        draw_box(code_point, box, ink);
    } else if (code_point >= first_block && code_point <= last_block) {
        draw_block(code_point, box, ink, paper);
    } else if (code_point >= 0x23ba && code_point <= 0x23bd) {
        draw_scan_line(code_point, box, ink);
    }
}

void draw_placeholder(const Cell_Box& box, int ink) {
    // The outline stays one pixel inside the cell, so placeholders side by side remain separate
    // boxes: a cell 20 wide uses columns 1 to 18.
    const int left = box.x + 1;
    const int top = box.y + 1;
    const int right = box.x + box.width - 2;
    const int bottom = box.y + box.height - 2;
    DrawLine(left, top, right, top, ink);
    DrawLine(right, top, right, bottom, ink);
    DrawLine(right, bottom, left, bottom, ink);
    DrawLine(left, bottom, left, top, ink);
}

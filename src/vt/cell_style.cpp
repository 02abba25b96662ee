#include "vt/cell_style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

constexpr int black_level = 0x00;
constexpr int white_level = 0xff;
constexpr int level_step = 0x11;  // the panel shows sixteen greys
// Text against its own background, as the web's guidelines ask of body text.
constexpr double least_contrast = 4.5;

// The greys of the sixteen colours as backgrounds, each of the first eight a
// grey of its own, so that a window, its shadow and the screen behind stay
// apart; in the order of their lightness, the bright ones lighter.
constexpr int standard_greys[16] = {
    0x00, 0x66, 0xaa, 0xcc,
    0x44, 0x88, 0xbb, 0xdd,  // black red green yellow blue magenta cyan white
    0x77, 0x99, 0xdd, 0xee,
    0x55, 0xaa, 0xee, 0xff,  // the same, bright
};

constexpr int levels = 16;

// The light, from 0 to 1, of an sRGB value from 0 to 1.
double linearised(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The light of each value of a channel, computed once: the reader's processor
// does floating point in software.
const std::array<double, 256>& linear_light() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> light{};
        for (int value = 0; value < 256; ++value) {
            light[static_cast<size_t>(value)] = linearised(value / 255.0);
        }
        return light;
    }();
    return table;
}

double linear(int channel) {
    return linear_light()[static_cast<size_t>(channel)];
}

double relative_luminance(int rgb) {
    return 0.2126 * linear(rgb >> 16 & 0xff) + 0.7152 * linear(rgb >> 8 & 0xff) +
           0.0722 * linear(rgb & 0xff);
}

double contrast(int a, int b) {
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int grey(int level) {
    return level << 16 | level << 8 | level;
}

// The grey as light as the colour: the panel's grey nearest in sRGB to the
// colour's relative luminance, found by the luminances halfway between greys.
int level_of_luminance(double luminance) {
    static const std::array<double, levels - 1> halfway = [] {
        std::array<double, levels - 1> light{};
        for (int step = 0; step < levels - 1; ++step) {
            light[static_cast<size_t>(step)] = linearised((step + 0.5) * level_step / 255.0);
        }
        return light;
    }();
    const auto above = std::upper_bound(halfway.begin(), halfway.end(), luminance);
    return static_cast<int>(above - halfway.begin()) * level_step;
}

int rgb_of(VTermColor colour, const VTermScreen* screen) {
    vterm_screen_convert_color_to_rgb(screen, &colour);
    return colour.rgb.red << 16 | colour.rgb.green << 8 | colour.rgb.blue;
}

int grey_of(const VTermColor& colour, const VTermScreen* screen, int default_level) {
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return grey(default_level);
    }
    if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) {
        return grey(standard_greys[colour.indexed.idx]);
    }
    return grey(level_of_luminance(relative_luminance(rgb_of(colour, screen))));
}

// The text's grey, or the nearest to it that stands out from the background
// enough, towards black on light backgrounds and white on dark ones.
int nearest_readable_grey(int text, int background) {
    if (contrast(text, background) >= least_contrast) return text;
    const int away =
        contrast(grey(black_level), background) >= contrast(grey(white_level), background)
            ? -level_step
            : level_step;
    int level = text & 0xff;
    while (level + away >= black_level && level + away <= white_level &&
           contrast(grey(level), background) < least_contrast) {
        level += away;
    }
    return grey(level);
}

// The same for two of the panel's greys, from a table made once.
int readable_grey(int text, int background) {
    using Row = std::array<int, levels>;
    static const std::array<Row, levels> table = [] {
        std::array<Row, levels> readable{};
        for (int t = 0; t < levels; ++t) {
            for (int b = 0; b < levels; ++b) {
                readable[static_cast<size_t>(t)][static_cast<size_t>(b)] =
                    nearest_readable_grey(grey(t * level_step), grey(b * level_step));
            }
        }
        return readable;
    }();
    return table[static_cast<size_t>((text & 0xff) / level_step)]
                [static_cast<size_t>((background & 0xff) / level_step)];
}

int mixed(int from, int to, int eighths) {
    int mix = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = from >> shift & 0xff;
        const int b = to >> shift & 0xff;
        mix |= (a * (8 - eighths) + b * eighths) / 8 << shift;
    }
    return mix;
}

// The text's colour, or the nearest mix of it with black (on light
// backgrounds) or white (on dark ones) that stands out enough.
int readable_colour(int text, int background) {
    const int black = grey(black_level);
    const int white = grey(white_level);
    const int towards = contrast(black, background) >= contrast(white, background) ? black : white;
    int eighths = 0;
    while (eighths < 8 && contrast(mixed(text, towards, eighths), background) < least_contrast) {
        ++eighths;
    }
    return mixed(text, towards, eighths);
}

int colour_of(const VTermColor& colour, const VTermScreen* screen, int default_level) {
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return grey(default_level);
    }
    return rgb_of(colour, screen);
}

bool same_colour(const VTermColor& a, const VTermColor& b) {
    return a.type == b.type && vterm_color_is_equal(&a, &b);
}

}  // namespace

bool looks_the_same(const VTermScreenCell& a, const VTermScreenCell& b) {
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL; ++i) {
        if (a.chars[i] != b.chars[i]) return false;
        if (a.chars[i] == 0) break;
    }
    return a.width == b.width && a.attrs.bold == b.attrs.bold &&
           a.attrs.underline == b.attrs.underline && a.attrs.reverse == b.attrs.reverse &&
           a.attrs.italic == b.attrs.italic && a.attrs.conceal == b.attrs.conceal &&
           a.attrs.strike == b.attrs.strike && a.attrs.dwl == b.attrs.dwl &&
           a.attrs.dhl == b.attrs.dhl && same_colour(a.fg, b.fg) && same_colour(a.bg, b.bg);
}

Cell_Style style_of(const VTermScreenCell& cell, const Palette& palette, bool cursor) {
    const auto map = palette.colour ? colour_of : grey_of;
    int text = map(cell.fg, palette.screen, black_level);
    int background = map(cell.bg, palette.screen, white_level);
    if ((cell.attrs.reverse != 0) != cursor) std::swap(text, background);
    text = palette.colour ? readable_colour(text, background) : readable_grey(text, background);
    return Cell_Style{text, background, cell.attrs.bold != 0, cell.attrs.underline != 0};
}

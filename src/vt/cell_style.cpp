#include "vt/cell_style.h"

namespace {

constexpr int white = 0xff;
// Any colour of text stays at most this light, and any background at least
// this light, so text never fades into what is behind it.
constexpr int lightest_text = 0x66;
constexpr int darkest_background = 0xbb;

int luminance(VTermColor colour, const VTermScreen* screen) {
    vterm_screen_convert_color_to_rgb(screen, &colour);
    return (299 * colour.rgb.red + 587 * colour.rgb.green + 114 * colour.rgb.blue) / 1000;
}

// One of the panel's sixteen greys, as a colour.
int grey(int level) {
    const int step = (level + 0x08) / 0x11 * 0x11;
    return step << 16 | step << 8 | step;
}

int text_grey(const VTermColor& colour, const VTermScreen* screen) {
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour)) return grey(0);
    return grey(luminance(colour, screen) * lightest_text / 255);
}

int background_grey(const VTermColor& colour, const VTermScreen* screen) {
    if (VTERM_COLOR_IS_DEFAULT_BG(&colour)) return grey(white);
    return grey(darkest_background +
                luminance(colour, screen) * (white - darkest_background) / 255);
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
           a.attrs.conceal == b.attrs.conceal && a.attrs.strike == b.attrs.strike &&
           a.attrs.dwl == b.attrs.dwl && a.attrs.dhl == b.attrs.dhl && same_colour(a.fg, b.fg) &&
           same_colour(a.bg, b.bg);
}

Cell_Style style_of(const VTermScreenCell& cell, const VTermScreen* screen, bool cursor) {
    Cell_Style style{text_grey(cell.fg, screen), background_grey(cell.bg, screen),
                     cell.attrs.bold != 0, cell.attrs.underline != 0};
    if ((cell.attrs.reverse != 0) != cursor) {
        const int text = style.foreground;
        style.foreground = style.background;
        style.background = text;
    }
    return style;
}

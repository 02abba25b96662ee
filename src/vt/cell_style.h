// How a cell looks on an e-ink panel: on a grey one its colours mapped to the
// panel's greys, distinct backgrounds kept apart; on one with a colour filter
// the colours themselves. Either way the text is pushed towards black or white
// wherever it would not stand out from its background (reverse video, and the
// cursor, swap them first); bold and underline.
#pragma once

#include <vterm.h>

struct Cell_Style {
    int foreground;  // 0xRRGGBB: a grey, unless the panel shows colours
    int background;
    bool bold;
    bool underline;

    bool operator==(const Cell_Style& other) const {
        return foreground == other.foreground && background == other.background &&
               bold == other.bold && underline == other.underline;
    }
    bool operator!=(const Cell_Style& other) const { return !(*this == other); }
};

// Where a cell's colours come from, and what the panel shows of them.
struct Palette {
    const VTermScreen* screen;  // the indexed colours' values
    bool colour;                // the panel shows colours; else greys
};

// The cursor is drawn as the cell in reverse video.
Cell_Style style_of(const VTermScreenCell& cell, const Palette& palette, bool cursor);

// The same characters drawn the same way.
bool looks_the_same(const VTermScreenCell& a, const VTermScreenCell& b);

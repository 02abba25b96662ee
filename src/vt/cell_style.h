// How a cell looks on a grey e-ink panel: its colours mapped to the panel's
// greys, distinct backgrounds kept apart, and the text pushed towards black or
// white wherever it would not stand out from its background (reverse video,
// and the cursor, swap them first); bold and underline.
#pragma once

#include <vterm.h>

struct Cell_Style {
    int foreground;  // 0xRRGGBB, always a grey
    int background;
    bool bold;
    bool underline;

    bool operator==(const Cell_Style& other) const {
        return foreground == other.foreground && background == other.background &&
               bold == other.bold && underline == other.underline;
    }
    bool operator!=(const Cell_Style& other) const { return !(*this == other); }
};

// The cursor is drawn as the cell in reverse video.
Cell_Style style_of(const VTermScreenCell& cell, const VTermScreen* screen, bool cursor);

// The same characters drawn the same way.
bool looks_the_same(const VTermScreenCell& a, const VTermScreenCell& b);

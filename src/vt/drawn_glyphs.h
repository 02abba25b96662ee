// Characters the emulated screen draws itself with fills and lines rather
// than from the font: box drawing, block elements and the scan lines, so that
// they join across cells and never reach past their own; which face draws
// each other character; and a placeholder for characters no font of the
// reader's is known to have.
#pragma once

#include <cstdint>

struct Cell_Box {
    int x;
    int y;
    int width;
    int height;
};

enum class Glyph_Source {
    font,         // the terminal's font
    drawn,        // draw_glyph
    fallback,     // the platform's default font, which has what the monospaced one lacks
    placeholder,  // draw_placeholder
    none,         // nothing to draw: a character that only joins or selects others
};

Glyph_Source glyph_source(uint32_t code_point);
// The shades, drawn in a grey between ink and paper.
bool drawn_in_grey(uint32_t code_point);

// In ink, over a box already filled with paper.
void draw_glyph(uint32_t code_point, const Cell_Box& box, int ink, int paper);
// A frame inside the box: there is a character here the panel cannot show.
void draw_placeholder(const Cell_Box& box, int ink);

// Draws one row of the emulated screen: cleared, then its cells in runs of
// one style, each character at its own column. Only printable ASCII in a
// monospaced font goes out as one DrawString for many cells, as there every
// advance is the cell's; any other character is drawn alone, its combining
// marks over it. Italic comes from the slanted face where there is one, box
// drawing and the like are drawn by hand, concealed text not at all, and
// nothing outside the row's box. On a double-width line each
// cell is twice as wide; on a double-height one its glyph is twice as tall
// too, the row showing the top or the bottom half.
#pragma once

#include <vterm.h>

#include <vector>

#include "inkview.h"
#include "vt/cell_style.h"

struct Row_Place {
    int left;
    int top;
    int cell_width;  // of a line of single width
    int row_height;
    int font_size;  // of the faces: twice the text's on a double-height line
    int width;      // the text area's: nothing is drawn past it
    bool cleared;   // the row is white already
};

struct Faces {
    ifont* regular;
    ifont* bold;      // null: bold is drawn twice, one pixel apart
    ifont* italic;    // null: italic is drawn upright
    ifont* fallback;  // for characters monospaced faces lack; null: a placeholder
    bool monospaced;
};

// Whether the row is a double-height line, which takes faces twice as large.
bool double_height(const std::vector<VTermScreenCell>& cells);
// Whether the row's cells are twice as wide as the grid's (double-height lines are too).
bool double_width(const std::vector<VTermScreenCell>& cells);

// cursor_col is the column drawn as the cursor, or -1.
void paint_row(const std::vector<VTermScreenCell>& cells, int cols, int cursor_col,
               const Palette& palette, const Row_Place& place, const Faces& faces);

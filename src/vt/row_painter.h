// Draws one row of the emulated screen: cleared, then its cells in runs of
// one style, one DrawString a run when the font is monospaced and one a cell
// otherwise; box drawing and the like drawn by hand, and nothing outside the
// row's box.
#pragma once

#include <vterm.h>

#include <vector>

#include "inkview.h"
#include "vt/cell_style.h"

struct Row_Place {
    int left;
    int top;
    int cell_width;
    int row_height;
    int font_size;
    int width;     // the text area's: nothing is drawn past it
    bool cleared;  // the row is white already
};

struct Faces {
    ifont* regular;
    ifont* bold;      // null: bold is drawn twice, one pixel apart
    ifont* fallback;  // for characters monospaced faces lack; null: a placeholder
    bool monospaced;
};

// cursor_col is the column drawn as the cursor, or -1.
void paint_row(const std::vector<VTermScreenCell>& cells, int cols, int cursor_col,
               const Palette& palette, const Row_Place& place, const Faces& faces);

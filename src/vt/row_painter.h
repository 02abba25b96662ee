// Draws one row of the emulated screen: cleared, then its cells in runs of
// one style, one DrawString a run when the font is monospaced and one a cell
// otherwise.
#pragma once

#include <vterm.h>

#include <vector>

#include "inkview.h"

struct Row_Place {
    int left;
    int top;
    int cell_width;
    int row_height;
    int font_size;
    int clear_width;  // cleared from left, the text area's width; 0 on a cleared screen
};

struct Faces {
    ifont* regular;
    ifont* bold;  // null: bold is drawn twice, one pixel apart
    bool monospaced;
};

// cursor_col is the column drawn as the cursor, or -1.
void paint_row(const std::vector<VTermScreenCell>& cells, int cols, int cursor_col,
               const VTermScreen* screen, const Row_Place& place, const Faces& faces);

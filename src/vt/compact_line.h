// One line that scrolled off the emulated screen, kept as its characters in
// UTF-8 and the places where its style changes, not as cells: its memory
// follows its text, not the width of the screen. A line is logical: the rows
// of a line the program wrote in one go, however wide, re-wrapped to any width.
#pragma once

#include <vterm.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Compact_Line {
public:
    // The cells back: a double-width character is followed by its second
    // half, as on the screen; cells past the stored ones are not given.
    std::vector<VTermScreenCell> cells(const VTermScreenCell& blank) const;
    // Adds these cells at the end, blank cells at their end dropped unless
    // `keep_trailing` (a row that the line goes on from keeps them).
    void append(const VTermScreenCell* cells, size_t count, const VTermScreenCell& blank,
                bool keep_trailing);
    // Keeps these cells in place of the line's.
    void assign(const VTermScreenCell* cells, size_t count, const VTermScreenCell& blank,
                bool keep_trailing);

    size_t columns() const { return column_count; }
    bool has_wide() const { return wide; }
    // Where each of its rows starts when wrapped to `cols` columns: a
    // double-width character that would be cut goes to the next row whole.
    std::vector<size_t> row_starts(int cols, const VTermScreenCell& blank) const;
    size_t row_count(int cols, const VTermScreenCell& blank) const;

private:
    struct Style_Run {
        uint32_t first_column;
        VTermScreenCellAttrs attrs;
        VTermColor fg;
        VTermColor bg;
    };

    // The cells' characters: U+0000 for an empty cell, a combining character
    // after \x01, a double-width character after \x02 (its second half implied).
    std::string text;
    std::vector<Style_Run> runs;  // none: every cell in the blank cell's style
    uint32_t column_count = 0;
    bool wide = false;
};

// Whether two cells draw and behave alike but for their characters.
bool same_style(const VTermScreenCell& a, const VTermScreenCell& b);

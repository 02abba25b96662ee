// The rows that scrolled off the top of the emulated screen, newest last, at
// most a given number of them. They are kept as the program's lines, compact
// (text and runs of style), and shown wrapped to the screen's width: a
// rotation or a font change re-wraps them as it re-wraps the screen.
#pragma once

#include <vterm.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "vt/compact_line.h"

class Scrollback {
public:
    Scrollback(int max_rows, int cols, const VTermScreenCell& blank);

    // A row of `cols` cells; `continues`: the program's line goes on in the next row.
    void push(int cols, const VTermScreenCell* cells, bool continues);

    // What pop says of the row it took back.
    struct Taken {
        bool continues_above;  // the rows above it, still here, start its line
        bool goes_on_below;    // its line went on onto the screen
    };
    // Takes the newest row back, wrapped to `width`, into `count` cells padded
    // with blanks; false when there is none.
    bool pop(int width, VTermScreenCell* cells, int count, Taken& taken);
    void clear();
    // Wraps every line to this many columns from now on.
    void set_width(int cols);

    size_t size() const { return lines.empty() ? 0 : end_row - lines.front().first_row; }
    // The row `back` rows before the newest, 0 being the newest, as wide as the screen.
    std::vector<VTermScreenCell> from_newest(size_t back) const;

private:
    struct Line {
        Compact_Line text;
        size_t first_row;  // counted since the scrollback began
        uint32_t rows;     // at the current width
        bool open;         // its next row is still to come
    };

    uint32_t rows_of(const Compact_Line& text) const;
    void keep_bound();

    size_t max_rows;
    int width;
    VTermScreenCell blank;
    std::deque<Line> lines;
    size_t end_row = 0;
};

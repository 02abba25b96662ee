// The scrollback: the bounded list of wrapped lines, the geometry of the text
// area, the scroll position and the drawing of the visible lines.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "display/byte_widths.h"
#include "display/line.h"

class Lines {
public:
    Lines() = default;
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;

    // Adds the output's lines; a line past the bound in bytes goes on in a new one.
    void add(const std::string& text);
    void shift(int delta);
    void recalc();
    void recalc_height();
    void change_font_size(int size);
    void screen_dimensions_changed();
    // Draws the visible lines; adds each row drawn to drawn when given.
    void redraw(std::vector<Text_Row>* drawn = nullptr) const;

    // font_size + line_spacing, but never below one pixel, so that a negative
    // spacing with a small font still stacks rows downward.
    int row_height() const;
    // The bottom edge of the newest row once the view is back at the newest
    // text: where the prompt is, or soon will be.
    int newest_bottom() const { return y_margin + (total_height < height ? total_height : height); }

    // What the lines have learnt of the font's widths, to guess their breaks.
    Byte_Widths& byte_widths() const { return widths; }

    int width = 0;
    int height = 0;
    int font_size = 0;
    int line_spacing = 0;
    int tab_width = 4;
    int x_margin = 0;
    int y_margin = 0;
    int mark_width = 10;
    int total_height = 0;
    std::deque<Line> text_lines;
    int scroll_offset = 0;
    int max_lines = 1024;
    bool last_line_open = false;

private:
    void drop_oldest(std::size_t count);
    // Makes a line of each of count parts of chunk, the first starting at start.
    void add_parts(const std::string& chunk, std::size_t start, std::size_t count);
    void scroll_to_newest();
    // The oldest line that shows at the current scroll position, and in y
    // the top of that line relative to the top of the text area.
    std::size_t first_visible(int& y) const;

    mutable Byte_Widths widths;  // measurements kept, not state of the scrollback
};

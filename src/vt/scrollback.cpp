/*
 * Stores the rows that left the screen as whole program lines and finds them again by row number.
 * A pushed row joins the newest line while that line is open, or else starts a new one; popping
 * cuts the newest row off and leaves the rest of its line open. first_row, rows and end_row must
 * stay in step, because the size is the distance from the oldest line's first_row to end_row: a
 * change to a line's text therefore takes its old rows out of end_row and adds the new count.
 */
#include "vt/scrollback.h"

#include <algorithm>

namespace {

// A program's line longer than this is kept as several: re-wrapping it then
// breaks it there, but no change to one line costs more than this.
constexpr size_t max_line_columns = 16384;

constexpr uint32_t second_half = 0xffffffffu;

}  // namespace

Scrollback::Scrollback(int max_rows, int cols, const VTermScreenCell& blank)
    : max_rows(static_cast<size_t>(std::max(max_rows, 1))),
      width(std::max(cols, 1)),
      blank(blank) {}

uint32_t Scrollback::rows_of(const Compact_Line& text) const {
    return static_cast<uint32_t>(text.row_count(width, blank));
}

void Scrollback::push(int cols, const VTermScreenCell* cells, bool continues) {
    const size_t count = static_cast<size_t>(std::max(cols, 0));
    if (!lines.empty() && lines.back().open) {
        Line& line = lines.back();
        end_row -= line.rows;
        line.text.append(cells, count, blank, continues);
        line.rows = rows_of(line.text);
        line.open = continues && line.text.columns() < max_line_columns;
        end_row += line.rows;
    } else {
        Line line{Compact_Line(), end_row, 0, false};
        line.text.append(cells, count, blank, continues);
        line.rows = rows_of(line.text);
        line.open = continues && line.text.columns() < max_line_columns;
        end_row += line.rows;
        lines.push_back(std::move(line));
    }
    keep_bound();
}

// Whole lines go, the oldest first: a long line may take more than the excess with it.
void Scrollback::keep_bound() {
    while (size() > max_rows) lines.pop_front();
}

bool Scrollback::pop(int wrap, VTermScreenCell* cells, int count, Taken& taken) {
    if (lines.empty()) return false;
    Line& line = lines.back();
    const std::vector<VTermScreenCell> all = line.text.cells(blank);
    const std::vector<size_t> starts = line.text.row_starts(std::max(wrap, 1), blank);
    // With 25 cells and row starts 0, 10 and 20, the caller gets cells 20 to 24 and then blanks,
    // and cells 0 to 19 stay as the line.
    const size_t start = starts.back();
    for (int col = 0; col < count; ++col) {
        const size_t at = start + static_cast<size_t>(col);
        cells[col] = at < all.size() ? all[at] : blank;
        // libvterm steps over a row by the cells' widths.
        if (cells[col].chars[0] == second_half || cells[col].width < 1) cells[col].width = 1;
    }
    taken.continues_above = starts.size() > 1;
    taken.goes_on_below = line.open;
    end_row -= line.rows;
    if (starts.size() == 1) {
        lines.pop_back();
        return true;
    }
    line.text.assign(all.data(), start, blank, true);
    line.open = true;
    // Counted at the stored width, not at `wrap`, since size() and from_newest() number rows by
    // the stored one.
    line.rows = rows_of(line.text);
    end_row += line.rows;
    return true;
}

void Scrollback::clear() {
    lines.clear();
    end_row = 0;
}

void Scrollback::set_width(int cols) {
    width = std::max(cols, 1);
    // Numbering starts again at 0: the row counts may all change, so each first_row becomes the
    // sum of the counts before it.
    end_row = 0;
    for (Line& line : lines) {
        line.first_row = end_row;
        line.rows = rows_of(line.text);
        end_row += line.rows;
    }
    keep_bound();
}

std::vector<VTermScreenCell> Scrollback::from_newest(size_t back) const {
    // `back` must be below size().
    const size_t row = end_row - 1 - back;
    // The row's line is the one before the first that starts after it: with first rows 0, 3 and 4,
    // row 3 gives the line starting at 3.
    const auto after =
        std::upper_bound(lines.begin(), lines.end(), row,
                         [](size_t r, const Line& line) { return r < line.first_row; });
    const Line& line = *(after - 1);
    const std::vector<VTermScreenCell> all = line.text.cells(blank);
    const std::vector<size_t> starts = line.text.row_starts(width, blank);
    const size_t piece = row - line.first_row;
    const size_t first = starts[piece];
    const size_t end = piece + 1 < starts.size() ? starts[piece + 1] : all.size();
    std::vector<VTermScreenCell> cells(all.begin() + static_cast<long>(std::min(first, all.size())),
                                       all.begin() + static_cast<long>(std::min(end, all.size())));
    cells.resize(static_cast<size_t>(width), blank);
    return cells;
}

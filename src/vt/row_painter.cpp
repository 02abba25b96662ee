#include "vt/row_painter.h"

#include <algorithm>
#include <string>

#include "vt/cell_style.h"
#include "vt/utf8.h"

namespace {

constexpr uint32_t wide_continuation = 0xffffffffu;

struct Run {
    int first_col;
    int cells;
    Cell_Style style;
    std::string text;
    bool blank;  // only blanks: nothing to draw but the background
    bool wide;   // one double-width character
};

bool is_continuation(const VTermScreenCell& cell) {
    return cell.chars[0] == wide_continuation;
}

void append_cell_text(std::string& text, const VTermScreenCell& cell) {
    if (cell.chars[0] == 0) {
        text += ' ';
        return;
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        append_utf8(text, cell.chars[i]);
    }
}

void draw_text(int x, int y, const std::string& text, const Cell_Style& style, const Faces& faces) {
    ifont* face = style.bold && faces.bold ? faces.bold : faces.regular;
    SetFont(face, style.foreground);
    DrawString(x, y, text.c_str());
    if (style.bold && !faces.bold) DrawString(x + 1, y, text.c_str());
}

void paint_run(const Run& run, const std::vector<VTermScreenCell>& cells, const Row_Place& place,
               const Faces& faces) {
    const int x = place.left + run.first_col * place.cell_width;
    const int width = run.cells * place.cell_width;
    if (run.style.background != WHITE) {
        FillArea(x, place.top, width, place.row_height, run.style.background);
    }
    if (!run.blank && faces.monospaced) {
        // Blanks are one cell and one byte each: those at the ends need no drawing.
        const size_t first = run.text.find_first_not_of(' ');
        const size_t end = run.text.find_last_not_of(' ') + 1;
        draw_text(x + static_cast<int>(first) * place.cell_width, place.top,
                  run.text.substr(first, end - first), run.style, faces);
    } else if (!run.blank) {
        for (int col = run.first_col; col < run.first_col + run.cells; ++col) {
            const VTermScreenCell& cell = cells[static_cast<size_t>(col)];
            if (is_continuation(cell) || cell.chars[0] == 0 || cell.chars[0] == ' ') continue;
            std::string text;
            append_cell_text(text, cell);
            draw_text(place.left + col * place.cell_width, place.top, text, run.style, faces);
        }
    }
    if (run.style.underline) {
        const int y = place.top + std::max(std::min(place.font_size, place.row_height) - 1, 0);
        DrawLine(x, y, x + width - 1, y, run.style.foreground);
    }
}

// A run of the cells from first_col, as far as they share the style; a
// double-width character stands alone, so that no font's advance can shift
// the characters after it off their columns.
Run run_from(const std::vector<VTermScreenCell>& cells, int first_col, int count,
             const VTermScreen* screen) {
    const VTermScreenCell& first = cells[static_cast<size_t>(first_col)];
    Run run{first_col, 0, style_of(first, screen, false), std::string(), true, false};
    for (int col = first_col; col < count; ++col) {
        const VTermScreenCell& cell = cells[static_cast<size_t>(col)];
        if (is_continuation(cell)) {
            ++run.cells;
            continue;
        }
        const bool wide = col + 1 < count && is_continuation(cells[static_cast<size_t>(col + 1)]);
        if (run.cells > 0 && (wide || run.wide || style_of(cell, screen, false) != run.style))
            break;
        run.wide = wide;
        append_cell_text(run.text, cell);
        if (cell.chars[0] != 0 && cell.chars[0] != ' ') run.blank = false;
        ++run.cells;
    }
    return run;
}

}  // namespace

void paint_row(const std::vector<VTermScreenCell>& cells, int cols, int cursor_col,
               const VTermScreen* screen, const Row_Place& place, const Faces& faces) {
    if (place.clear_width > 0) {
        FillArea(place.left, place.top, place.clear_width, place.row_height, WHITE);
    }
    const int count = std::min(cols, static_cast<int>(cells.size()));
    int col = 0;
    while (col < count) {
        const Run run = run_from(cells, col, count, screen);
        paint_run(run, cells, place, faces);
        col += std::max(run.cells, 1);
    }
    // Drawn over its run, which keeps the run's text in one piece.
    if (cursor_col >= 0 && cursor_col < count &&
        !is_continuation(cells[static_cast<size_t>(cursor_col)])) {
        const bool wide =
            cursor_col + 1 < count && is_continuation(cells[static_cast<size_t>(cursor_col + 1)]);
        Run cursor = run_from(cells, cursor_col, cursor_col + (wide ? 2 : 1), screen);
        cursor.style = style_of(cells[static_cast<size_t>(cursor_col)], screen, true);
        paint_run(cursor, cells, place, faces);
    }
}

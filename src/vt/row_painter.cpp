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
    if (!run.blank) {
        if (faces.monospaced) {
            const std::string text = run.text.substr(0, run.text.find_last_not_of(' ') + 1);
            draw_text(x, place.top, text, run.style, faces);
        } else {
            for (int col = run.first_col; col < run.first_col + run.cells; ++col) {
                const VTermScreenCell& cell = cells[static_cast<size_t>(col)];
                if (is_continuation(cell)) continue;
                std::string text;
                append_cell_text(text, cell);
                draw_text(place.left + col * place.cell_width, place.top, text, run.style, faces);
            }
        }
    }
    if (run.style.underline) {
        const int y = place.top + std::max(std::min(place.font_size, place.row_height) - 1, 0);
        DrawLine(x, y, x + width - 1, y, run.style.foreground);
    }
}

}  // namespace

void paint_row(const std::vector<VTermScreenCell>& cells, int cols, int cursor_col,
               const VTermScreen* screen, const Row_Place& place, const Faces& faces) {
    if (place.clear_width > 0) {
        FillArea(place.left, place.top, place.clear_width, place.row_height, WHITE);
    }
    const int count = std::min(cols, static_cast<int>(cells.size()));
    Run run{0, 0, Cell_Style{}, std::string(), true, false};
    for (int col = 0; col < count; ++col) {
        const VTermScreenCell& cell = cells[static_cast<size_t>(col)];
        if (is_continuation(cell)) {
            if (run.cells > 0) ++run.cells;
            continue;
        }
        const Cell_Style style = style_of(cell, screen, col == cursor_col);
        // A double-width character stands alone, so that no font's advance can shift the
        // characters after it off their columns.
        const bool wide = col + 1 < count && is_continuation(cells[static_cast<size_t>(col + 1)]);
        if (run.cells == 0 || style != run.style || wide || run.wide) {
            if (run.cells > 0) paint_run(run, cells, place, faces);
            run = Run{col, 0, style, std::string(), true, wide};
        }
        append_cell_text(run.text, cell);
        if (cell.chars[0] != 0 && cell.chars[0] != ' ') run.blank = false;
        ++run.cells;
    }
    if (run.cells > 0) paint_run(run, cells, place, faces);
}

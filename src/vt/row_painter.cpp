#include "vt/row_painter.h"

#include <algorithm>
#include <string>

#include "vt/cell_style.h"
#include "vt/drawn_glyphs.h"
#include "vt/utf8.h"

namespace {

constexpr uint32_t wide_continuation = 0xffffffffu;

struct Run {
    int first_col;
    int cells;
    Cell_Style style;
    std::string text;
    bool blank;  // only blanks: nothing to draw but the background
    bool alone;  // one double-width character, or one the font does not draw
};

bool is_continuation(const VTermScreenCell& cell) {
    return cell.chars[0] == wide_continuation;
}

Glyph_Source source_of(const VTermScreenCell& cell) {
    return glyph_source(cell.chars[0]);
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

void clip_to(const Cell_Box& box) {
    SetClip(box.x, box.y, box.width, box.height);
}

Cell_Box row_box(const Row_Place& place) {
    return Cell_Box{place.left, place.top, place.width, place.row_height};
}

void draw_text(int x, int y, const std::string& text, const Cell_Style& style, const Faces& faces) {
    ifont* face = style.bold && faces.bold ? faces.bold : faces.regular;
    SetFont(face, style.foreground);
    DrawString(x, y, text.c_str());
    if (style.bold && !faces.bold) DrawString(x + 1, y, text.c_str());
}

// Centred in its cells and cut to them, as the other face's advance is not the cell's.
void draw_fallback(const Run& run, const Cell_Box& box, const Row_Place& place,
                   const Faces& faces) {
    const Cell_Box row = row_box(place);
    const int right = std::min(box.x + box.width, row.x + row.width);
    clip_to(Cell_Box{box.x, box.y, std::max(right - box.x, 0), box.height});
    SetFont(faces.fallback, run.style.foreground);
    const int advance = StringWidth(run.text.c_str());
    DrawString(box.x + (box.width - advance) / 2, box.y, run.text.c_str());
    clip_to(row);
}

void draw_alone(const Run& run, const VTermScreenCell& cell, const Row_Place& place,
                const Faces& faces) {
    const Cell_Box box{place.left + run.first_col * place.cell_width, place.top,
                       run.cells * place.cell_width, place.row_height};
    switch (source_of(cell)) {
        case Glyph_Source::drawn:
            draw_glyph(cell.chars[0], box, run.style.foreground, run.style.background);
            return;
        case Glyph_Source::fallback:
            if (faces.fallback) {
                draw_fallback(run, box, place, faces);
                return;
            }
            draw_placeholder(box, run.style.foreground);
            return;
        case Glyph_Source::placeholder:
            draw_placeholder(box, run.style.foreground);
            return;
        case Glyph_Source::font:
            draw_text(box.x, box.y, run.text, run.style, faces);
            return;
    }
}

// opaque: the background is filled even where it is the screen's own white.
void paint_run(const Run& run, const std::vector<VTermScreenCell>& cells, const Row_Place& place,
               const Faces& faces, bool opaque) {
    const int x = place.left + run.first_col * place.cell_width;
    const int width = run.cells * place.cell_width;
    if (opaque || run.style.background != WHITE) {
        FillArea(x, place.top, width, place.row_height, run.style.background);
    }
    if (!run.blank && run.alone) {
        draw_alone(run, cells[static_cast<size_t>(run.first_col)], place, faces);
    } else if (!run.blank && faces.monospaced) {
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
// the characters after it off their columns, and so does a character drawn
// other than from the font.
Run run_from(const std::vector<VTermScreenCell>& cells, int first_col, int count,
             const Palette& palette) {
    const VTermScreenCell& first = cells[static_cast<size_t>(first_col)];
    Run run{first_col, 0, style_of(first, palette, false), std::string(), true, false};
    for (int col = first_col; col < count; ++col) {
        const VTermScreenCell& cell = cells[static_cast<size_t>(col)];
        if (is_continuation(cell)) {
            ++run.cells;
            continue;
        }
        const bool wide = col + 1 < count && is_continuation(cells[static_cast<size_t>(col + 1)]);
        const bool alone = wide || source_of(cell) != Glyph_Source::font;
        if (run.cells > 0 && (alone || run.alone || style_of(cell, palette, false) != run.style))
            break;
        run.alone = alone;
        append_cell_text(run.text, cell);
        if (cell.chars[0] != 0 && cell.chars[0] != ' ') run.blank = false;
        ++run.cells;
    }
    return run;
}

bool is_light(int colour) {
    return (colour & 0xff) >= 0x80;
}

// The cell reversed, filled whatever its colour; where that makes it light,
// framed too, so that it shows among light cells as well as dark ones.
void paint_cursor(const std::vector<VTermScreenCell>& cells, int count, int cursor_col,
                  const Palette& palette, const Row_Place& place, const Faces& faces) {
    int col = cursor_col;
    if (col > 0 && is_continuation(cells[static_cast<size_t>(col)])) --col;
    if (is_continuation(cells[static_cast<size_t>(col)])) return;
    const bool wide = col + 1 < count && is_continuation(cells[static_cast<size_t>(col + 1)]);
    Run cursor = run_from(cells, col, col + (wide ? 2 : 1), palette);
    cursor.style = style_of(cells[static_cast<size_t>(col)], palette, true);
    paint_run(cursor, cells, place, faces, true);
    if (!is_light(cursor.style.background)) return;
    const int left = place.left + col * place.cell_width;
    const int right = left + cursor.cells * place.cell_width - 1;
    const int bottom = place.top + place.row_height - 1;
    const int ink = cursor.style.foreground;
    DrawLine(left, place.top, right, place.top, ink);
    DrawLine(right, place.top, right, bottom, ink);
    DrawLine(right, bottom, left, bottom, ink);
    DrawLine(left, bottom, left, place.top, ink);
}

}  // namespace

void paint_row(const std::vector<VTermScreenCell>& cells, int cols, int cursor_col,
               const Palette& palette, const Row_Place& place, const Faces& faces) {
    // Glyphs taller or wider than their cells would leave ink that no redraw of this row clears.
    clip_to(row_box(place));
    if (!place.cleared) FillArea(place.left, place.top, place.width, place.row_height, WHITE);
    const int count = std::min(cols, static_cast<int>(cells.size()));
    int col = 0;
    while (col < count) {
        const Run run = run_from(cells, col, count, palette);
        paint_run(run, cells, place, faces, false);
        col += std::max(run.cells, 1);
    }
    // Drawn over its run, which keeps the run's text in one piece.
    if (cursor_col >= 0 && cursor_col < count) {
        paint_cursor(cells, count, cursor_col, palette, place, faces);
    }
    SetClip(0, 0, ScreenWidth(), ScreenHeight());
}

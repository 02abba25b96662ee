#include "vt/row_painter.h"

#include <algorithm>
#include <string>

#include "vt/cell_style.h"
#include "vt/drawn_glyphs.h"
#include "vt/utf8.h"

namespace {

constexpr uint32_t wide_continuation = 0xffffffffu;
constexpr unsigned top_half = 1;

// Where the row's cells and glyphs go.
struct Layout {
    Cell_Box row;      // the row's box, past which nothing is drawn
    int cell_width;    // twice the grid's on a double-width line
    int glyph_top;     // above the row for the bottom half of a double-height line
    int glyph_height;  // the height a glyph's box has
    int font_size;
    bool joined;   // printable ASCII may go out in runs: every cell in the font's advance
    bool centred;  // glyphs centred in cells wider than their advance
};

// What a run draws beside its colours.
struct Marks {
    bool conceal;
    bool strike;
    bool italic;

    bool operator!=(const Marks& other) const {
        return conceal != other.conceal || strike != other.strike || italic != other.italic;
    }
};

struct Run {
    int first_col;
    int cells;
    Cell_Style style;
    Marks marks;
    bool blank;  // only blanks: nothing to draw but the background
};

bool is_continuation(const VTermScreenCell& cell) {
    return cell.chars[0] == wide_continuation;
}

bool is_blank(const VTermScreenCell& cell) {
    return cell.chars[0] == 0 || (cell.chars[0] == ' ' && cell.chars[1] == 0);
}

// A character that lands on its column inside a run of the monospaced font.
bool joins(const VTermScreenCell& cell) {
    return cell.chars[1] == 0 && ((cell.chars[0] > ' ' && cell.chars[0] < 0x7f) || is_blank(cell));
}

Marks marks_of(const VTermScreenCell& cell) {
    return Marks{cell.attrs.conceal != 0, cell.attrs.strike != 0, cell.attrs.italic != 0};
}

std::string utf8_of(uint32_t code_point) {
    std::string text;
    append_utf8(text, code_point);
    return text;
}

void clip_to(const Cell_Box& box) {
    SetClip(box.x, box.y, box.width, box.height);
}

Cell_Box cells_box(const Layout& layout, int col, int cells) {
    return Cell_Box{layout.row.x + col * layout.cell_width, layout.glyph_top,
                    cells * layout.cell_width, layout.glyph_height};
}

void draw_string(int x, int y, const std::string& text, bool twice) {
    DrawString(x, y, text.c_str());
    if (twice) DrawString(x + 1, y, text.c_str());
}

// A cell's characters in one face: the first at x, or centred in the box,
// and each combining mark where the face puts it after its base. A face
// that gives marks an advance of their own has them stand back over the
// base by that much (never before it); one that gives them none draws them
// over it as they come.
void draw_characters(const VTermScreenCell& cell, const Cell_Box& box, bool centred, bool twice) {
    int i = 0;
    while (i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0 &&
           glyph_source(cell.chars[i]) == Glyph_Source::none) {
        ++i;
    }
    if (i == VTERM_MAX_CHARS_PER_CELL || cell.chars[i] == 0) return;
    const std::string base = utf8_of(cell.chars[i]);
    int base_width = -1;
    int x = box.x;
    if (centred) {
        base_width = StringWidth(base.c_str());
        x = box.x + (box.width - base_width) / 2;
    }
    draw_string(x, box.y, base, twice);
    for (++i; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        if (glyph_source(cell.chars[i]) == Glyph_Source::none) continue;
        const std::string mark = utf8_of(cell.chars[i]);
        if (base_width < 0) base_width = StringWidth(base.c_str());
        const int mark_width = StringWidth(mark.c_str());
        draw_string(x + std::max(base_width - mark_width, 0), box.y, mark, twice);
    }
}

// The slanted face where the run is italic and there is one (bold italic
// drawn twice in it), else the bold one where the run is bold.
ifont* text_face(const Run& run, const Faces& faces) {
    if (run.marks.italic && faces.italic) return faces.italic;
    if (run.style.bold && faces.bold) return faces.bold;
    return faces.regular;
}

void set_text_face(const Run& run, const Faces& faces) {
    SetFont(text_face(run, faces), run.style.foreground);
}

bool drawn_twice(const Run& run, const Faces& faces) {
    return run.style.bold && text_face(run, faces) != faces.bold;
}

// Centred in its cells and cut to them, as the other face's advance is not the cell's.
void draw_fallback(const VTermScreenCell& cell, const Cell_Box& box, const Layout& layout,
                   const Run& run, const Faces& faces) {
    const int right = std::min(box.x + box.width, layout.row.x + layout.row.width);
    const int top = std::max(box.y, layout.row.y);
    const int bottom = std::min(box.y + box.height, layout.row.y + layout.row.height);
    clip_to(Cell_Box{box.x, top, std::max(right - box.x, 0), std::max(bottom - top, 0)});
    SetFont(faces.fallback, run.style.foreground);
    draw_characters(cell, box, true, false);
    clip_to(layout.row);
}

void draw_cell(const VTermScreenCell& cell, const Cell_Box& box, const Layout& layout,
               const Run& run, const Faces& faces) {
    switch (glyph_source(cell.chars[0])) {
        case Glyph_Source::drawn:
            draw_glyph(cell.chars[0], box, run.style.foreground, run.style.background);
            return;
        case Glyph_Source::fallback:
            if (faces.fallback) {
                draw_fallback(cell, box, layout, run, faces);
                return;
            }
            draw_placeholder(box, run.style.foreground);
            return;
        case Glyph_Source::placeholder:
            draw_placeholder(box, run.style.foreground);
            return;
        case Glyph_Source::font:
        case Glyph_Source::none:
            set_text_face(run, faces);
            draw_characters(cell, box, layout.centred, drawn_twice(run, faces));
            return;
    }
}

// Printable ASCII from the run's cells at `col`, as far as it goes without
// blanks at its end, in one string; answers the column past it.
int draw_joined(const std::vector<VTermScreenCell>& cells, int col, int end, const Layout& layout,
                const Run& run, const Faces& faces) {
    int past = col;
    int last_ink = col;
    while (past < end && joins(cells[static_cast<size_t>(past)])) {
        if (!is_blank(cells[static_cast<size_t>(past)])) last_ink = past;
        ++past;
    }
    std::string text;
    for (int at = col; at <= last_ink; ++at) {
        const uint32_t c = cells[static_cast<size_t>(at)].chars[0];
        text += c == 0 ? ' ' : static_cast<char>(c);
    }
    set_text_face(run, faces);
    draw_string(layout.row.x + col * layout.cell_width, layout.glyph_top, text,
                drawn_twice(run, faces));
    return past;
}

// opaque: the background is filled even where it is the screen's own white.
void paint_run(const Run& run, const std::vector<VTermScreenCell>& cells, int count,
               const Layout& layout, const Faces& faces, bool opaque) {
    const int x = layout.row.x + run.first_col * layout.cell_width;
    const int width = run.cells * layout.cell_width;
    if (opaque || run.style.background != WHITE) {
        FillArea(x, layout.row.y, width, layout.row.height, run.style.background);
    }
    if (run.blank || run.marks.conceal) return;
    const int end = run.first_col + run.cells;
    int col = run.first_col;
    while (col < end) {
        const VTermScreenCell& cell = cells[static_cast<size_t>(col)];
        if (is_continuation(cell) || is_blank(cell)) {
            ++col;
        } else if (layout.joined && joins(cell)) {
            col = draw_joined(cells, col, end, layout, run, faces);
        } else {
            const bool wide =
                col + 1 < count && is_continuation(cells[static_cast<size_t>(col + 1)]);
            draw_cell(cell, cells_box(layout, col, wide ? 2 : 1), layout, run, faces);
            ++col;
        }
    }
    const int text_height = std::min(layout.font_size, layout.glyph_height);
    if (run.style.underline) {
        const int y = layout.glyph_top + std::max(text_height - 1, 0);
        DrawLine(x, y, x + width - 1, y, run.style.foreground);
    }
    if (run.marks.strike) {
        // Through the middle of the small letters.
        const int y = layout.glyph_top + text_height * 11 / 20;
        DrawLine(x, y, x + width - 1, y, run.style.foreground);
    }
}

// A run of the cells from first_col, as far as they share the style.
Run run_from(const std::vector<VTermScreenCell>& cells, int first_col, int count,
             const Palette& palette) {
    const VTermScreenCell& first = cells[static_cast<size_t>(first_col)];
    Run run{first_col, 0, style_of(first, palette, false), marks_of(first), true};
    for (int col = first_col; col < count; ++col) {
        const VTermScreenCell& cell = cells[static_cast<size_t>(col)];
        if (is_continuation(cell)) {
            ++run.cells;
            continue;
        }
        if (run.cells > 0 &&
            (style_of(cell, palette, false) != run.style || marks_of(cell) != run.marks)) {
            break;
        }
        if (!is_blank(cell)) run.blank = false;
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
                  const Palette& palette, const Layout& layout, const Faces& faces) {
    int col = cursor_col;
    if (col > 0 && is_continuation(cells[static_cast<size_t>(col)])) --col;
    if (is_continuation(cells[static_cast<size_t>(col)])) return;
    const bool wide = col + 1 < count && is_continuation(cells[static_cast<size_t>(col + 1)]);
    Run cursor = run_from(cells, col, col + (wide ? 2 : 1), palette);
    cursor.style = style_of(cells[static_cast<size_t>(col)], palette, true);
    paint_run(cursor, cells, count, layout, faces, true);
    if (!is_light(cursor.style.background)) return;
    const int left = layout.row.x + col * layout.cell_width;
    const int right = left + cursor.cells * layout.cell_width - 1;
    const int top = layout.row.y;
    const int bottom = top + layout.row.height - 1;
    const int ink = cursor.style.foreground;
    DrawLine(left, top, right, top, ink);
    DrawLine(right, top, right, bottom, ink);
    DrawLine(right, bottom, left, bottom, ink);
    DrawLine(left, bottom, left, top, ink);
}

Layout layout_of(const std::vector<VTermScreenCell>& cells, const Row_Place& place,
                 const Faces& faces) {
    const Cell_Box row{place.left, place.top, place.width, place.row_height};
    Layout layout{
        row,  place.cell_width, place.top, place.row_height, place.font_size, faces.monospaced,
        false};
    if (double_width(cells)) {
        layout.cell_width *= 2;
        layout.joined = false;
        layout.centred = true;
    }
    if (double_height(cells)) {
        layout.glyph_height *= 2;
        if (cells.front().attrs.dhl != top_half) layout.glyph_top -= place.row_height;
    }
    return layout;
}

}  // namespace

bool double_height(const std::vector<VTermScreenCell>& cells) {
    return !cells.empty() && cells.front().attrs.dhl != 0;
}

bool double_width(const std::vector<VTermScreenCell>& cells) {
    return !cells.empty() && cells.front().attrs.dwl != 0;
}

void paint_row(const std::vector<VTermScreenCell>& cells, int cols, int cursor_col,
               const Palette& palette, const Row_Place& place, const Faces& faces) {
    const Layout layout = layout_of(cells, place, faces);
    // Glyphs taller or wider than their cells would leave ink that no redraw of this row clears.
    clip_to(layout.row);
    if (!place.cleared) FillArea(place.left, place.top, place.width, place.row_height, WHITE);
    int count = std::min(cols, static_cast<int>(cells.size()));
    if (double_width(cells)) count = std::min(count, (cols + 1) / 2);
    int col = 0;
    while (col < count) {
        const Run run = run_from(cells, col, count, palette);
        paint_run(run, cells, count, layout, faces, false);
        col += std::max(run.cells, 1);
    }
    // Drawn over its run, which keeps the run's text in one piece.
    if (cursor_col >= 0 && cursor_col < count) {
        paint_cursor(cells, count, cursor_col, palette, layout, faces);
    }
    SetClip(0, 0, ScreenWidth(), ScreenHeight());
}

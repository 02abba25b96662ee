/*
 * Packs screen cells into UTF-8 text plus a list of style changes, and unpacks them again. append
 * writes each cell's characters, with marks for combining and double-width ones, and opens a run
 * where the style differs from the cell before; cells replays both in step, using the number of
 * cells produced so far as the column. Both start from the caller's blank cell, so the same blank
 * must be given each time for unrecorded styles to come back right. Wrapping is plain division
 * unless the line has double-width characters, when the cells are rebuilt and walked.
 */
#include "vt/compact_line.h"

#include <cstring>
#include <iterator>

#include "vt/utf8.h"

namespace {

constexpr uint32_t second_half = 0xffffffffu;
constexpr char combining_mark = '\x01';
constexpr char wide_mark = '\x02';
// A double-width mark, a character and its combining characters, each after its mark.
constexpr size_t max_cell_bytes = 1 + 4 + (VTERM_MAX_CHARS_PER_CELL - 1) * (1 + 4);

bool same_attrs(const VTermScreenCellAttrs& a, const VTermScreenCellAttrs& b) {
    return a.bold == b.bold && a.underline == b.underline && a.italic == b.italic &&
           a.blink == b.blink && a.reverse == b.reverse && a.conceal == b.conceal &&
           a.strike == b.strike && a.font == b.font && a.dwl == b.dwl && a.dhl == b.dhl &&
           a.small == b.small && a.baseline == b.baseline;
}

bool is_second_half(const VTermScreenCell* cells, size_t at) {
    return cells[at].chars[0] == second_half;
}

// Cells of one style are most often alike to the byte, which is quick to see.
bool alike(const VTermScreenCell& a, const VTermScreenCell& b) {
    // A mismatch here proves nothing, as bytes that carry no meaning may differ; callers then fall
    // back on the field-by-field comparison.
    return std::memcmp(&a.attrs, &b.attrs, sizeof a.attrs) == 0 &&
           std::memcmp(&a.fg, &b.fg, sizeof a.fg) == 0 &&
           std::memcmp(&a.bg, &b.bg, sizeof a.bg) == 0;
}

bool is_blank(const VTermScreenCell& cell, const VTermScreenCell& blank) {
    // A blank in another style, such as a coloured background, is not blank here and is kept.
    return (cell.chars[0] == 0 || cell.chars[0] == second_half) &&
           (alike(cell, blank) || same_style(cell, blank));
}

// The code point starting at text[i], which moves past it; the text is the
// line's own, well-formed UTF-8.
uint32_t next_code_point(const std::string& text, size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    // The lead byte gives the number of bytes to follow and the mask for its own bits: 0xe2 has
    // two more and keeps 0x2, so e2 94 80 gives 0x2, 0x94, then 0x2500.
    const int more = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
    uint32_t code_point = lead & (0x3f >> more);
    for (int n = 0; n < more; ++n) {
        code_point = (code_point << 6) | (static_cast<unsigned char>(text[i++]) & 0x3f);
    }
    return code_point;
}

}  // namespace

bool same_style(const VTermScreenCell& a, const VTermScreenCell& b) {
    return alike(a, b) || (same_attrs(a.attrs, b.attrs) && vterm_color_is_equal(&a.fg, &b.fg) &&
                           vterm_color_is_equal(&a.bg, &b.bg));
}

void Compact_Line::assign(const VTermScreenCell* cells, size_t count, const VTermScreenCell& blank,
                          bool keep_trailing) {
    // append goes on from the last run and column and never resets wide, so all four must be
    // cleared first.
    text.clear();
    runs.clear();
    column_count = 0;
    wide = false;
    append(cells, count, blank, keep_trailing);
}

void Compact_Line::append(const VTermScreenCell* cells, size_t count, const VTermScreenCell& blank,
                          bool keep_trailing) {
    if (!keep_trailing) {
        const size_t all = count;
        while (count > 0 && is_blank(cells[count - 1], blank)) --count;
        // The trim takes a second half for a blank. With a wide character, its half and two
        // blanks, count falls from 4 to 1, and this brings it back to 2.
        if (count > 0 && count < all && is_second_half(cells, count)) ++count;  // a character whole
    }
    // Starts from the style the line ended in, so a row that goes on in the same style adds no
    // run.
    VTermScreenCell style = blank;
    if (!runs.empty()) {
        style.attrs = runs.back().attrs;
        style.fg = runs.back().fg;
        style.bg = runs.back().bg;
    }
    // The bytes gather here and join the text a few hundred at a time: a
    // row comes in with each line feed.
    char bytes[512];
    char* out = bytes;
    uint32_t column = column_count;
    bool after_wide = false;
    for (size_t at = 0; at < count; ++at) {
        // Makes room for the largest possible cell up front, so the writes below need no checks.
        if (out + max_cell_bytes > std::end(bytes)) {
            text.append(bytes, static_cast<size_t>(out - bytes));
            out = bytes;
        }
        const VTermScreenCell& cell = cells[at];
        if (!alike(cell, style) && !same_style(cell, style)) {
            // The column counts from the start of the whole line, not of this row. A second half
            // can open a run too, as this comes before it is skipped.
            runs.push_back(Style_Run{column, cell.attrs, cell.fg, cell.bg});
            style = cell;
        }
        ++column;
        if (cell.chars[0] == second_half && after_wide) {
            after_wide = false;  // implied by the character before
            continue;
        }
        after_wide = false;
        if (cell.chars[0] == 0 || cell.chars[0] == second_half) {
            *out++ = '\0';  // an empty cell, or a second half alone, which draws nothing
            continue;
        }
        // A wide character whose second half lies beyond count gets no mark and comes back one
        // column wide.
        if (at + 1 < count && is_second_half(cells, at + 1)) {
            *out++ = wide_mark;
            wide = true;
            after_wide = true;
        }
        if (cell.chars[0] < 0x80) {
            *out++ = static_cast<char>(cell.chars[0]);
        } else {
            out = put_utf8(out, cell.chars[0]);
        }
        for (int i = 1; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
            *out++ = combining_mark;
            out = put_utf8(out, cell.chars[i]);
        }
    }
    column_count = column;
    text.append(bytes, static_cast<size_t>(out - bytes));
}

std::vector<VTermScreenCell> Compact_Line::cells(const VTermScreenCell& blank) const {
    std::vector<VTermScreenCell> out;
    out.reserve(column_count);
    size_t run = 0;
    VTermScreenCell style = blank;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == combining_mark && !out.empty()) {
            ++i;
            // A combining character belongs to the cell that holds the base character, which for a
            // wide one is the cell before its second half.
            VTermScreenCell& cell =
                out.back().chars[0] == second_half ? out[out.size() - 2] : out.back();
            // Takes the first free slot and ends the list after it, since slots beyond the
            // terminator may hold leftovers from the blank cell.
            for (int n = 1; n < VTERM_MAX_CHARS_PER_CELL; ++n) {
                if (cell.chars[n] != 0) continue;
                cell.chars[n] = next_code_point(text, i);
                if (n + 1 < VTERM_MAX_CHARS_PER_CELL) cell.chars[n + 1] = 0;
                break;
            }
            continue;
        }
        while (run < runs.size() && runs[run].first_column <= out.size()) {
            style.attrs = runs[run].attrs;
            style.fg = runs[run].fg;
            style.bg = runs[run].bg;
            ++run;
        }
        VTermScreenCell cell = style;
        cell.width = 1;
        const bool is_wide = text[i] == wide_mark;
        if (is_wide) ++i;
        cell.chars[0] = text[i] == '\0' ? (++i, 0u) : next_code_point(text, i);
        cell.chars[1] = 0;
        if (!is_wide) {
            out.push_back(cell);
            continue;
        }
        cell.width = 2;
        out.push_back(cell);
        // The second half is a column of its own, so a run may start on it.
        while (run < runs.size() && runs[run].first_column <= out.size()) {
            style.attrs = runs[run].attrs;
            style.fg = runs[run].fg;
            style.bg = runs[run].bg;
            ++run;
        }
        VTermScreenCell half = style;
        half.chars[0] = second_half;
        half.width = 0;
        out.push_back(half);
    }
    return out;
}

size_t Compact_Line::row_count(int cols, const VTermScreenCell& blank) const {
    // Division would count too few rows here: three wide characters fill 6 columns, but at width 3
    // each needs its own row, so 3 rows and not 2.
    if (wide) return row_starts(cols, blank).size();
    const size_t width = static_cast<size_t>(cols > 0 ? cols : 1);
    // An empty line still takes up one row.
    return column_count == 0 ? 1 : (column_count + width - 1) / width;
}

std::vector<size_t> Compact_Line::row_starts(int cols, const VTermScreenCell& blank) const {
    const size_t width = static_cast<size_t>(cols > 0 ? cols : 1);
    std::vector<size_t> starts{0};
    if (!wide) {
        // A line that fills its last row exactly starts no empty one: 160 columns at width 80 give
        // 0 and 80.
        for (size_t start = width; start < column_count; start += width) starts.push_back(start);
        return starts;
    }
    const std::vector<VTermScreenCell> all = cells(blank);
    size_t col = 0;
    for (size_t at = 0; at < all.size(); ++at) {
        // Its column was already counted with the character before it.
        if (all[at].chars[0] == second_half && at > 0 && all[at - 1].width == 2) continue;
        const size_t cell_width = all[at].width == 2 ? 2 : 1;
        // The check on col keeps a wide character on a one-column screen from starting the same
        // row twice.
        if (col + cell_width > width && col > 0) {
            starts.push_back(at);
            col = 0;
        }
        col += cell_width;
    }
    return starts;
}

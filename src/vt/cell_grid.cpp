#include "vt/cell_grid.h"

#include <algorithm>
#include <vector>

#include "config/config.h"
#include "messages/messenger.h"
#include "screen/update_queue.h"
#include "vt/cell_style.h"
#include "vt/drawn_glyphs.h"

namespace {

// Pixels an area reaches past its cells on each side: glyphs (and bold drawn
// twice, one pixel apart) may reach past theirs.
constexpr int glyph_overhang = 1;
// Changed cells of a row this few cells apart go out in one run.
constexpr int run_gap = 2;
// Areas go out as one where that updates at most this many cells more, and
// a redraw sends at most this many. The panel runs updates of areas apart
// side by side, but each is a place in the framework's queue, whose caller
// waits while it is full; fewer would update much that did not change: top's
// changes each second sit in three columns of thirty rows, sparse within them.
constexpr long long merge_allowance_cells = 1;
constexpr std::size_t most_areas = Update_Queue::most_in_flight;
constexpr std::size_t most_runs_a_row = 6;

// Neither black nor white: a grey, or a colour, which a monochrome update would lose.
bool is_grey(int colour) {
    return colour != BLACK && colour != WHITE;
}

bool is_wide(const std::vector<VTermScreenCell>& cells, size_t col) {
    return col < cells.size() && cells[col].width > 1;
}

bool blank(const VTermScreenCell& cell) {
    return cell.chars[0] == 0 || (cell.chars[0] == ' ' && cell.chars[1] == 0);
}

// An erased cell and a space written over it look alike, as do the same
// characters drawn the same way.
bool look_alike(const VTermScreenCell& a, const VTermScreenCell& b, const Palette& palette) {
    if (looks_the_same(a, b)) return true;
    return blank(a) && blank(b) && a.width == b.width &&
           style_of(a, palette, false) == style_of(b, palette, false);
}

// The cells that look other than before, with the cursor's old and new cells
// and both halves of a double-width character.
std::vector<bool> changed_cells(const std::vector<VTermScreenCell>& before, int before_cursor,
                                const std::vector<VTermScreenCell>& now, int now_cursor,
                                const Palette& palette) {
    std::vector<bool> changed(now.size(), false);
    const auto mark = [&](size_t col) {
        if (col >= changed.size()) return;
        changed[col] = true;
        if (is_wide(now, col) || is_wide(before, col)) {
            if (col + 1 < changed.size()) changed[col + 1] = true;
        }
    };
    for (size_t col = 0; col < now.size(); ++col) {
        if (col >= before.size() || !look_alike(now[col], before[col], palette)) mark(col);
    }
    if (before_cursor != now_cursor) {
        if (before_cursor >= 0) mark(static_cast<size_t>(before_cursor));
        if (now_cursor >= 0) mark(static_cast<size_t>(now_cursor));
    }
    return changed;
}

// The names a slanted face of the font goes by: beside a font file, the
// file of the same name with "-Italic" or "-Oblique" in place of any
// "-Regular"; beside a family, the family with either word after it.
std::vector<std::string> slanted_names(const std::string& font_name) {
    std::vector<std::string> names;
    const std::size_t slash = font_name.rfind('/');
    const std::size_t dot = font_name.rfind('.');
    if (slash != std::string::npos && dot != std::string::npos && dot > slash) {
        std::string stem = font_name.substr(0, dot);
        const std::string regular = "-Regular";
        if (stem.size() > regular.size() &&
            stem.compare(stem.size() - regular.size(), regular.size(), regular) == 0) {
            stem.erase(stem.size() - regular.size());
        }
        for (const char* slant : {"-Italic", "-Oblique"}) {
            names.push_back(stem + slant + font_name.substr(dot));
        }
        return names;
    }
    for (const char* slant : {" Italic", "-Italic", " Oblique", "-Oblique"}) {
        names.push_back(font_name + slant);
    }
    return names;
}

// The platform's default face, which has much that monospaced ones lack.
ifont* open_standard_face(int size) {
    constexpr int standard_font = 0;
    const char* name = iv_get_default_font(static_cast<FONT_TYPE>(standard_font));
    return name ? OpenFont(name, size, 1) : nullptr;
}

}  // namespace

Cell_Grid::Cell_Grid(Messenger& messenger, const Config& config)
    : messenger(messenger),
      font_name(config.font_name),
      x_margin(config.x_margin),
      y_margin(config.y_margin),
      // A row redrawn alone must not cut into its neighbours.
      line_spacing(std::max(config.line_spacing, 0)),
      colour(messenger.colour_panel()),
      emulator(1, 1, config.max_lines),
      keys(config.font_name) {}

Cell_Grid::~Cell_Grid() {
    if (bold) CloseFont(bold);
    if (fallback) CloseFont(fallback);
    if (italic) CloseFont(italic);
    close_tall_faces();
}

void Cell_Grid::layout(ifont* new_font, int new_font_size) {
    font = new_font;
    font_size = new_font_size;
    SetFont(font, BLACK);
    cell_width = std::max(StringWidth("M"), 1);
    monospaced = StringWidth("i") == cell_width && StringWidth("W") == cell_width &&
                 StringWidth(".") == cell_width;
    row_height = std::max(font_size + line_spacing, 1);
    open_bold_face();
    open_fallback_face();
    close_tall_faces();
    if (italic) CloseFont(italic);
    italic = nullptr;
    italic_sought = false;

    const int rows = (ScreenHeight() - 2 * y_margin - Key_Row::height) / row_height;
    const int cols = (ScreenWidth() - 2 * x_margin) / cell_width;
    const int old_rows = emulator.rows();
    const int old_cols = emulator.cols();
    emulator.resize(rows, cols);
    if (emulator.rows() != old_rows || emulator.cols() != old_cols) {
        messenger.send(message::Window_Size{emulator.rows(), emulator.cols()});
    }
    view_back = 0;
    everything = true;
}

// The first of these faces that opens, taken only when its cells are as
// wide as the regular face's; null when none does.
ifont* Cell_Grid::open_face_like_font(const std::vector<std::string>& names) const {
    ifont* face = nullptr;
    for (const std::string& name : names) {
        face = OpenFont(name.c_str(), font_size, 1);
        if (face) break;
    }
    if (!face) return nullptr;
    SetFont(face, BLACK);
    const bool same_cells = StringWidth("M") == cell_width;
    SetFont(font, BLACK);
    if (same_cells) return face;
    CloseFont(face);
    return nullptr;
}

void Cell_Grid::open_bold_face() {
    if (bold) CloseFont(bold);
    bold = open_face_like_font({font_name + " Bold", font_name + "-Bold"});
}

void Cell_Grid::open_italic_face() {
    italic_sought = true;
    italic = open_face_like_font(slanted_names(font_name));
}

void Cell_Grid::open_fallback_face() {
    if (fallback) CloseFont(fallback);
    fallback = open_standard_face(font_size);
    SetFont(font, BLACK);
}

void Cell_Grid::close_tall_faces() {
    if (tall) CloseFont(tall);
    if (tall_fallback) CloseFont(tall_fallback);
    tall = nullptr;
    tall_fallback = nullptr;
}

Faces Cell_Grid::faces_for(const std::vector<VTermScreenCell>& cells, bool any_italic) {
    if (any_italic && !italic_sought) open_italic_face();
    if (!double_height(cells)) return Faces{font, bold, italic, fallback, monospaced};
    if (!tall) {
        tall = OpenFont(font_name.c_str(), 2 * font_size, 1);
        tall_fallback = open_standard_face(2 * font_size);
    }
    // Without a face twice as large the line keeps its double width.
    if (!tall) return Faces{font, bold, italic, fallback, monospaced};
    return Faces{tall, nullptr, nullptr, tall_fallback, monospaced};
}

void Cell_Grid::write(const std::string& bytes) {
    if (view_back != 0) {
        view_back = 0;
        everything = true;
    }
    emulator.write(bytes);
    send_output();
}

bool Cell_Grid::scroll(int delta) {
    if (emulator.alternate_screen()) return false;
    const int available = static_cast<int>(emulator.scrolled_off().size());
    const long long wanted = static_cast<long long>(view_back) + delta / row_height;
    const int back =
        static_cast<int>(std::min<long long>(std::max<long long>(wanted, 0), available));
    if (back == view_back) return false;
    view_back = back;
    everything = true;
    return true;
}

bool Cell_Grid::press_key(int x, int y) {
    const Key_Row::Key* key = keys.key_at(x, y, ScreenWidth(), ScreenHeight());
    if (!key) return false;
    switch (key->action) {
        case Key_Row::Action::send:
            emulator.press(key->key, keys.alt_down() ? VTERM_MOD_ALT : VTERM_MOD_NONE);
            send_output();
            if (keys.alt_down()) release_alt();
            break;
        case Key_Row::Action::ctrl:
            messenger.send(message::Show_Ctrl_Keyboard{});
            break;
        case Key_Row::Action::alt:
            keys.set_alt(!keys.alt_down());
            keys_changed = true;
            break;
        case Key_Row::Action::type:
            messenger.send(message::Show_Type_Keyboard{});
            break;
        case Key_Row::Action::page:
            keys.next_page();
            keys_changed = true;
            break;
    }
    return true;
}

std::string Cell_Grid::command_of(const std::string& typed) {
    const std::string command = keys_of(typed);
    return command + enter_key();
}

std::string Cell_Grid::enter_key() {
    emulator.press(VTERM_KEY_ENTER);
    return emulator.take_output();
}

// Alt is an Escape before each character, as a terminal's keyboard sends it.
std::string Cell_Grid::keys_of(const std::string& typed) {
    if (!take_alt()) return typed;
    std::string keys;
    for (char c : typed) {
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) keys += '\033';
        keys += c;
    }
    return keys;
}

bool Cell_Grid::take_alt() {
    if (!keys.alt_down()) return false;
    release_alt();
    return true;
}

void Cell_Grid::release_alt() {
    keys.set_alt(false);
    keys_changed = true;
}

void Cell_Grid::send_output() {
    const std::string output = emulator.take_output();
    if (!output.empty()) messenger.send(message::Send_Keys{output});
}

void Cell_Grid::invalidate(const irect& area) {
    invalidated = bounding_box(invalidated, area);
}

std::vector<Update_Area> Cell_Grid::draw() {
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    std::vector<Update_Area> areas;
    if (everything) {
        ClearScreen();
        keys.draw(width, height, font);
        emulator.mark_all_changed();
        invalidated = irect{};
    } else if (keys_changed) {
        keys.draw(width, height, font);
        areas.push_back(
            Update_Area{irect{0, height - Key_Row::height, width, Key_Row::height, 0}, false});
    }
    redraw_invalidated(areas);
    for (int row = 0; row < emulator.rows(); ++row) {
        if (emulator.row_changed(row)) paint(row, everything, false, areas);
    }
    emulator.forget_changes();
    if (everything) {
        const bool grey =
            std::any_of(shown.begin(), shown.end(), [](const Shown_Row& row) { return row.grey; });
        areas.assign(1, Update_Area{irect{0, 0, width, height, 0}, grey});
    }
    everything = false;
    keys_changed = false;
    const long long cell_area = static_cast<long long>(cell_width) * row_height;
    return merged_areas(std::move(areas), merge_allowance_cells * cell_area, most_areas);
}

void Cell_Grid::redraw_invalidated(std::vector<Update_Area>& areas) {
    const irect area = invalidated;
    invalidated = irect{};
    if (area.w <= 0 || area.h <= 0) return;
    FillArea(area.x, area.y, area.w, area.h, WHITE);
    bool grey = false;
    for (int row = 0; row < emulator.rows(); ++row) {
        const int top = y_margin + row * row_height;
        if (top >= area.y + area.h || top + row_height <= area.y) continue;
        paint(row, false, true, areas);
        grey = grey || shown[static_cast<size_t>(row)].grey;
    }
    if (area.y + area.h > ScreenHeight() - Key_Row::height) {
        keys.draw(ScreenWidth(), ScreenHeight(), font);
    }
    areas.push_back(Update_Area{area, grey});
}

irect Cell_Grid::cells_area(int row, int first_col, int past_col, bool doubled) const {
    if (doubled) {
        first_col *= 2;
        past_col *= 2;
    }
    const int left = std::max(x_margin + first_col * cell_width - glyph_overhang, 0);
    const int right = std::min(x_margin + past_col * cell_width + glyph_overhang, ScreenWidth());
    return irect{left, y_margin + row * row_height, right - left, row_height, 0};
}

void Cell_Grid::paint(int row, bool on_cleared_screen, bool forced,
                      std::vector<Update_Area>& areas) {
    const int cols = emulator.cols();
    Shown_Row now;
    if (row < view_back) {
        now.cells = emulator.scrolled_off().from_newest(static_cast<size_t>(view_back - 1 - row));
    } else {
        const int screen_row = row - view_back;
        now.cells.reserve(static_cast<size_t>(cols));
        for (int col = 0; col < cols; ++col) now.cells.push_back(emulator.cell(screen_row, col));
        const VTermPos cursor = emulator.cursor();
        if (view_back == 0 && emulator.cursor_shown() && cursor.row == screen_row) {
            now.cursor_col = cursor.col;
        }
    }
    const Palette palette{emulator.screen_state(), colour};
    std::vector<bool> grey_cells(now.cells.size(), false);
    bool any_italic = false;
    for (size_t col = 0; col < now.cells.size(); ++col) {
        any_italic = any_italic || now.cells[col].attrs.italic;
        const Cell_Style style =
            style_of(now.cells[col], palette, static_cast<int>(col) == now.cursor_col);
        grey_cells[col] =
            is_grey(style.foreground) || is_grey(style.background) ||
            (style.foreground != style.background && drawn_in_grey(now.cells[col].chars[0]));
        now.grey = now.grey || grey_cells[col];
    }
    shown.resize(static_cast<size_t>(emulator.rows()));
    Shown_Row& before = shown[static_cast<size_t>(row)];
    const std::vector<bool> changed =
        changed_cells(before.cells, before.cursor_col, now.cells, now.cursor_col, palette);
    const bool unchanged = std::none_of(changed.begin(), changed.end(), [](bool c) { return c; });
    if (unchanged && !on_cleared_screen && !forced) return;

    const Faces faces = faces_for(now.cells, any_italic);
    const int glyph_size = faces.regular == font ? font_size : 2 * font_size;
    const Row_Place place{x_margin,   y_margin + row * row_height,  cell_width,       row_height,
                          glyph_size, ScreenWidth() - 2 * x_margin, on_cleared_screen};
    paint_row(now.cells, cols, now.cursor_col, palette, place, faces);
    const bool doubled = double_width(now.cells) || double_width(before.cells);

    // Runs of changed cells, those a few cells apart taken as one, and at
    // most a few a row, so that merging a whole screen's stays quick.
    std::vector<Update_Area> runs;
    const int count = static_cast<int>(changed.size());
    int col = 0;
    while (col < count) {
        if (!changed[static_cast<size_t>(col)]) {
            ++col;
            continue;
        }
        const int first = col;
        int past = col + 1;
        for (int next = past; next < count && next - past <= run_gap; ++next) {
            if (changed[static_cast<size_t>(next)]) past = next + 1;
        }
        const bool grey = std::any_of(grey_cells.begin() + first, grey_cells.begin() + past,
                                      [](bool g) { return g; });
        runs.push_back(Update_Area{cells_area(row, first, past, doubled), grey});
        col = past;
    }
    for (const Update_Area& run : merged_areas(std::move(runs), 0, most_runs_a_row)) {
        areas.push_back(run);
    }
    before = std::move(now);
}

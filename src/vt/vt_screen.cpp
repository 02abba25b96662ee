#include "vt/vt_screen.h"

#include <algorithm>
#include <vector>

#include "config/config.h"
#include "messages/messenger.h"
#include "vt/cell_style.h"
#include "vt/row_painter.h"

// The emulator starts with one cell, and layout() gives it its real size once the font can be
// measured.
Vt_Screen::Vt_Screen(Messenger& messenger, const Config& config)
    : messenger(messenger),
      font_name(config.font_name),
      x_margin(config.x_margin),
      y_margin(config.y_margin),
      // A row redrawn alone must not cut into its neighbours.
      line_spacing(std::max(config.line_spacing, 0)),
      emulator(1, 1, config.max_lines),
      keys(config.font_name) {}

// Closes the two faces opened here; the regular one comes from layout()'s caller and is left
// alone.
Vt_Screen::~Vt_Screen() {
    if (bold) CloseFont(bold);
    if (fallback) CloseFont(fallback);
}

// The order matters: the cell width is measured with the regular face selected, and
// open_bold_face() compares the bold face against it. The fallback face comes last and selects the
// regular one again.
void Vt_Screen::layout(ifont* new_font, int new_font_size) {
    font = new_font;
    font_size = new_font_size;
    SetFont(font, BLACK);
    cell_width = std::max(StringWidth("M"), 1);
    // A narrow, a wide and a punctuation character as wide as M are taken as proof that a whole
    // run can be drawn with one call.
    monospaced = StringWidth("i") == cell_width && StringWidth("W") == cell_width &&
                 StringWidth(".") == cell_width;
    row_height = std::max(font_size + line_spacing, 1);
    open_bold_face();
    open_fallback_face();

    const int rows = (ScreenHeight() - 2 * y_margin - Key_Row::height) / row_height;
    // Division drops a partial column: 600 pixels with margins of 10 and cells of 12 give 580 / 12
    // = 48 columns.
    const int cols = (ScreenWidth() - 2 * x_margin) / cell_width;
    const int old_rows = emulator.rows();
    const int old_cols = emulator.cols();
    emulator.resize(rows, cols);
    // Compares what the emulator now reports, so a layout that leaves the size as it was sends no
    // message.
    if (emulator.rows() != old_rows || emulator.cols() != old_cols) {
        messenger.send(message::Window_Size{emulator.rows(), emulator.cols()});
    }
    // Lines may wrap to a different number of rows now, so the old distance from the newest row
    // means nothing.
    view_back = 0;
    everything = true;
}

// Taken only when its cells are as wide as the regular face's.
void Vt_Screen::open_bold_face() {
    if (bold) CloseFont(bold);
    bold = nullptr;
    // Font names differ in how they join the suffix; the first that opens is used.
    for (const char* suffix : {" Bold", "-Bold"}) {
        bold = OpenFont((font_name + suffix).c_str(), font_size, 1);
        if (bold) break;
    }
    if (!bold) return;
    SetFont(bold, BLACK);
    const bool same_cells = StringWidth("M") == cell_width;
    // The regular face is selected again before the bold one may be closed.
    SetFont(font, BLACK);
    if (same_cells) return;
    CloseFont(bold);
    bold = nullptr;
}

void Vt_Screen::open_fallback_face() {
    if (fallback) CloseFont(fallback);
    constexpr int standard_font = 0;
    const char* name = iv_get_default_font(static_cast<FONT_TYPE>(standard_font));
    // Without a default font this stays null, and the row painter draws a placeholder instead.
    fallback = name ? OpenFont(name, font_size, 1) : nullptr;
    SetFont(font, BLACK);
}

void Vt_Screen::write(const std::string& bytes) {
    // New output brings the view back to the live screen, which moves every row, so all of it is
    // redrawn.
    if (view_back != 0) {
        view_back = 0;
        everything = true;
    }
    emulator.write(bytes);
    // The emulator may have produced replies of its own while taking in the bytes.
    send_output();
}

bool Vt_Screen::scroll(int delta) {
    if (emulator.alternate_screen()) return false;
    const int available = static_cast<int>(emulator.scrolled_off().size());
    // Whole rows only, rounded towards zero: with rows of 30 pixels, 50 moves one row back, -50
    // one row forward and 20 none. The sum is in long long so that it cannot overflow before it is
    // clamped.
    const long long wanted = static_cast<long long>(view_back) + delta / row_height;
    const int back =
        static_cast<int>(std::min<long long>(std::max<long long>(wanted, 0), available));
    if (back == view_back) return false;
    view_back = back;
    everything = true;
    return true;
}

bool Vt_Screen::press_key(int x, int y) {
    const Key_Row::Key* key = keys.key_at(x, y, ScreenWidth(), ScreenHeight());
    if (!key) return false;
    switch (key->action) {
        case Key_Row::Action::send:
            // Alt holds for one key: it goes along as a modifier and is released once the output
            // is sent.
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

std::string Vt_Screen::command_of(const std::string& typed) {
    std::string command = keys_of(typed);
    // Enter goes through the emulator to get the bytes it sends for that key. They are returned
    // with the command rather than sent here, and since keys_of() has already used up Alt, Enter
    // is pressed without it.
    emulator.press(VTERM_KEY_ENTER);
    return command + emulator.take_output();
}

// Alt is an Escape before each character, as a terminal's keyboard sends it.
std::string Vt_Screen::keys_of(const std::string& typed) {
    if (!take_alt()) return typed;
    std::string keys;
    for (char c : typed) {
        // Bytes 0x80 to 0xbf continue a UTF-8 character, so c3 a9 becomes 1b c3 a9, with one
        // Escape and not two.
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) keys += '\033';
        keys += c;
    }
    return keys;
}

bool Vt_Screen::take_alt() {
    if (!keys.alt_down()) return false;
    release_alt();
    return true;
}

void Vt_Screen::release_alt() {
    keys.set_alt(false);
    keys_changed = true;
}

void Vt_Screen::send_output() {
    const std::string output = emulator.take_output();
    if (!output.empty()) messenger.send(message::Send_Keys{output});
}

irect Vt_Screen::draw() {
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    if (everything) {
        ClearScreen();
        keys.draw(width, height, font);
        emulator.mark_all_changed();
    } else if (keys_changed) {
        keys.draw(width, height, font);
    }
    int first = -1;
    int last = -1;
    for (int row = 0; row < emulator.rows(); ++row) {
        if (!emulator.row_changed(row)) continue;
        if (!paint(row, everything)) continue;
        if (first < 0) first = row;
        last = row;
    }
    emulator.forget_changes();
    irect drawn{};
    if (everything) {
        drawn = irect{0, 0, width, height, 0};
    } else if (first >= 0) {
        drawn = irect{x_margin, y_margin + first * row_height, width - 2 * x_margin,
                      (last - first + 1) * row_height, 0};
    }
    if (keys_changed && !everything) {
        // From the first row drawn, or the row of keys alone, to the bottom.
        const int top = first >= 0 ? drawn.y : height - Key_Row::height;
        drawn = irect{0, top, width, height - top, 0};
    }
    everything = false;
    keys_changed = false;
    return drawn;
}

bool Vt_Screen::paint(int row, bool on_cleared_screen) {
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
    shown.resize(static_cast<size_t>(emulator.rows()));
    Shown_Row& before = shown[static_cast<size_t>(row)];
    const bool unchanged =
        !on_cleared_screen && before.cursor_col == now.cursor_col &&
        before.cells.size() == now.cells.size() &&
        std::equal(now.cells.begin(), now.cells.end(), before.cells.begin(), looks_the_same);
    if (unchanged) return false;

    const Row_Place place{x_margin,  y_margin + row * row_height,  cell_width,       row_height,
                          font_size, ScreenWidth() - 2 * x_margin, on_cleared_screen};
    const Faces faces{font, bold, fallback, monospaced};
    paint_row(now.cells, cols, now.cursor_col, emulator.screen_state(), place, faces);
    before = std::move(now);
    return true;
}

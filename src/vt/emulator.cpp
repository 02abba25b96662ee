#include "vt/emulator.h"

#include <algorithm>

#include "vt/utf8.h"

namespace {

// The second half of a double-width character.
constexpr uint32_t wide_continuation = 0xffffffffu;

}  // namespace

Emulator::Emulator(int rows, int cols, int max_scrollback)
    : vterm(vterm_new(std::max(rows, 1), std::max(cols, 1))),
      screen(vterm_obtain_screen(vterm)),
      row_count(std::max(rows, 1)),
      col_count(std::max(cols, 1)),
      scrollback(max_scrollback),
      changed(static_cast<size_t>(row_count), true) {
    static const VTermScreenCallbacks callbacks = {
        on_damage, nullptr, on_move_cursor, on_set_term_prop,
        nullptr,   nullptr, on_push_line,   on_pop_line,
    };
    vterm_set_utf8(vterm, 1);
    vterm_output_set_callback(vterm, on_output, this);
    vterm_screen_set_callbacks(screen, &callbacks, this);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
}

Emulator::~Emulator() {
    vterm_free(vterm);
}

// NOTE: libvterm 0.1.4 writes a code point past its stack buffer when a broken UTF-8
// character is pending before a write's last text ("\xc3\n\xc3M"), crashing it on ARM.
void Emulator::write(const std::string& bytes) {
    const std::string mended = utf8.mend(bytes);
    vterm_input_write(vterm, mended.data(), mended.size());
    vterm_screen_flush_damage(screen);
}

void Emulator::resize(int rows, int cols) {
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    if (rows == row_count && cols == col_count) return;
    row_count = rows;
    col_count = cols;
    changed.assign(static_cast<size_t>(rows), true);
    vterm_set_size(vterm, rows, cols);
    vterm_screen_flush_damage(screen);
}

void Emulator::press(VTermKey key, VTermModifier modifiers) {
    vterm_keyboard_key(vterm, key, modifiers);
}

std::string Emulator::take_output() {
    std::string taken;
    taken.swap(output);
    return taken;
}

VTermScreenCell Emulator::cell(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
    if (cell.chars[0] == wide_continuation) cell.width = 0;
    return cell;
}

VTermScreenCell Emulator::blank() const {
    VTermScreenCell cell{};
    cell.width = 1;
    vterm_state_get_default_colors(vterm_obtain_state(vterm), &cell.fg, &cell.bg);
    return cell;
}

std::string Emulator::row_text(int row) const {
    std::string text;
    size_t kept = 0;
    for (int col = 0; col < col_count; ++col) {
        const VTermScreenCell c = cell(row, col);
        if (c.width == 0) continue;
        if (c.chars[0] == 0) {
            text += ' ';
            continue;
        }
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) {
            append_utf8(text, c.chars[i]);
        }
        kept = text.size();
    }
    text.resize(kept);
    return text;
}

bool Emulator::row_changed(int row) const {
    return row >= 0 && row < row_count && changed[static_cast<size_t>(row)];
}

void Emulator::forget_changes() {
    std::fill(changed.begin(), changed.end(), false);
}

void Emulator::mark_all_changed() {
    std::fill(changed.begin(), changed.end(), true);
}

void Emulator::mark_rows(int first, int end) {
    for (int row = std::max(first, 0); row < std::min(end, row_count); ++row) {
        changed[static_cast<size_t>(row)] = true;
    }
}

int Emulator::on_damage(VTermRect rect, void* user) {
    static_cast<Emulator*>(user)->mark_rows(rect.start_row, rect.end_row);
    return 1;
}

int Emulator::on_move_cursor(VTermPos pos, VTermPos old, int visible, void* user) {
    Emulator& self = *static_cast<Emulator*>(user);
    self.mark_rows(old.row, old.row + 1);
    self.mark_rows(pos.row, pos.row + 1);
    self.cursor_pos = pos;
    self.cursor_visible = visible != 0;
    return 1;
}

int Emulator::on_set_term_prop(VTermProp prop, VTermValue* value, void* user) {
    Emulator& self = *static_cast<Emulator*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) {
        self.cursor_visible = value->boolean != 0;
        self.mark_rows(self.cursor_pos.row, self.cursor_pos.row + 1);
    } else if (prop == VTERM_PROP_ALTSCREEN) {
        self.alt_screen = value->boolean != 0;
        self.mark_all_changed();
    }
    return 1;
}

// The alternate screen of full-screen programs keeps no scrollback.
int Emulator::on_push_line(int cols, const VTermScreenCell* cells, void* user) {
    Emulator& self = *static_cast<Emulator*>(user);
    if (self.alt_screen) return 0;
    self.scrollback.push(cols, cells);
    return 1;
}

int Emulator::on_pop_line(int cols, VTermScreenCell* cells, void* user) {
    Emulator& self = *static_cast<Emulator*>(user);
    if (self.alt_screen) return 0;
    return self.scrollback.pop(cols, cells, self.blank()) ? 1 : 0;
}

void Emulator::on_output(const char* bytes, size_t length, void* user) {
    static_cast<Emulator*>(user)->output.append(bytes, length);
}

#include "vt/emulator.h"

#include <algorithm>

#include "vt/utf8.h"

static_assert(VTERM_VERSION_MAJOR > 0 || VTERM_VERSION_MINOR >= 3,
              "libvterm 0.3 or newer: older ones cannot re-wrap lines on a resize");

namespace {

// The second half of a double-width character.
constexpr uint32_t wide_continuation = 0xffffffffu;

}  // namespace

Emulator::Emulator(int rows, int cols, int max_scrollback)
    : vterm(vterm_new(std::max(rows, 1), std::max(cols, 1))),
      screen(vterm_obtain_screen(vterm)),
      state(vterm_obtain_state(vterm)),
      row_count(std::max(rows, 1)),
      col_count(std::max(cols, 1)),
      scrollback(max_scrollback, col_count, blank()),
      changed(static_cast<size_t>(row_count), true) {
    static const VTermScreenCallbacks callbacks = {
        on_damage, nullptr,      on_move_cursor, on_set_term_prop,    nullptr,
        nullptr,   on_push_line, on_pop_line,    on_clear_scrollback,
    };
    vterm_set_utf8(vterm, 1);
    vterm_output_set_callback(vterm, on_output, this);
    vterm_screen_set_callbacks(screen, &callbacks, this);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_enable_reflow(screen, true);
    // Damage comes once a write, as the rectangle that holds it all; a scroll
    // is damage to the rows it moved, not to each cell.
    vterm_screen_set_damage_merge(screen, VTERM_DAMAGE_SCROLL);
    vterm_screen_reset(screen, 1);
}

Emulator::~Emulator() {
    vterm_free(vterm);
}

// NOTE: libvterm's parser is fed only well-formed UTF-8 and sequences it can hold:
// 0.1.4 wrote a code point past its stack buffer after a broken character
// ("\xc3\n\xc3M"), and every version writes past its parameters after the 16th.
void Emulator::write(const std::string& bytes) {
    mended.clear();
    utf8.mend(bytes, mended);
    guarded.clear();
    guard.pass(mended, guarded);
    // NOTE: an empty write inside a device control string just after its ESC
    // hands libvterm's handler a string of length -1, which it reads past.
    if (!guarded.empty()) vterm_input_write(vterm, guarded.data(), guarded.size());
    vterm_screen_flush_damage(screen);
}

void Emulator::resize(int rows, int cols) {
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    if (rows == row_count && cols == col_count) return;
    rows_before = row_count;
    row_count = rows;
    col_count = cols;
    changed.assign(static_cast<size_t>(rows), true);
    resizing = true;
    pushed = 0;
    taken.clear();
    vterm_set_size(vterm, rows, cols);
    resizing = false;
    join_rows_taken_back();
    scrollback.set_width(cols);
    vterm_screen_flush_damage(screen);
}

// Whether the program's line goes on from this row to the next, as libvterm
// marks the next row; false past the last row.
bool Emulator::row_continues(int row) const {
    return row + 1 < rows_before && vterm_state_get_lineinfo(state, row + 1)->continuation;
}

// NOTE: libvterm takes rows back from the scrollback without marking which
// continue the row above, so that the next resize would re-wrap each alone:
// the marks are set here, on the rows it put at the top, in libvterm's own
// table of lines (which its API hands out read-only).
void Emulator::join_rows_taken_back() {
    if (taken.empty() || alt_screen) return;
    const int count = static_cast<int>(taken.size());
    const auto mark = [this](int row, bool continuation) {
        if (row < row_count) {
            const_cast<VTermLineInfo*>(vterm_state_get_lineinfo(state, row))->continuation =
                continuation;
        }
    };
    for (int i = 0; i < count; ++i)
        mark(count - 1 - i, taken[static_cast<size_t>(i)].continues_above);
    mark(count, taken.front().goes_on_below);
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

// Rows scroll off the primary screen only. Scrolling has moved the line marks
// up already, so that the row pushed continues when the new top row does; a
// resize pushes its rows from the top while the marks are still the old ones.
int Emulator::on_push_line(int cols, const VTermScreenCell* cells, void* user) {
    Emulator& self = *static_cast<Emulator*>(user);
    bool continues = false;
    if (self.resizing) {
        continues = !self.alt_screen && self.row_continues(self.pushed);
        ++self.pushed;
    } else {
        continues = vterm_state_get_lineinfo(self.state, 0)->continuation;
    }
    self.scrollback.push(cols, cells, continues);
    return 1;
}

// Rows come back as wide as libvterm copies them: the narrower of the old width and the new.
int Emulator::on_pop_line(int cols, VTermScreenCell* cells, void* user) {
    Emulator& self = *static_cast<Emulator*>(user);
    if (self.alt_screen) return 0;
    Scrollback::Taken row{};
    if (!self.scrollback.pop(std::min(cols, self.col_count), cells, cols, row)) return 0;
    self.taken.push_back(row);
    return 1;
}

// Erasing the saved lines (ED 3, which `clear` sends) empties the scrollback, as in xterm.
int Emulator::on_clear_scrollback(void* user) {
    static_cast<Emulator*>(user)->scrollback.clear();
    return 1;
}

void Emulator::on_output(const char* bytes, size_t length, void* user) {
    static_cast<Emulator*>(user)->output.append(bytes, length);
}

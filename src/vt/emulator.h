// libvterm's screen behind a small interface: output in, cells, changed rows,
// the cursor and the scrollback out, and what the terminal answers the program.
#pragma once

#include <vterm.h>

#include <string>
#include <vector>

#include "vt/parser_guard.h"
#include "vt/scrollback.h"
#include "vt/utf8_mender.h"

class Emulator {
public:
    Emulator(int rows, int cols, int max_scrollback);
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void write(const std::string& bytes);
    void resize(int rows, int cols);
    void press(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE);
    // What the terminal has to send the program since the last call: replies, keys.
    std::string take_output();

    int rows() const { return row_count; }
    int cols() const { return col_count; }
    VTermScreenCell cell(int row, int col) const;
    VTermScreenCell blank() const;
    std::string row_text(int row) const;  // UTF-8, trailing blanks dropped
    const Scrollback& scrolled_off() const { return scrollback; }
    const VTermScreen* screen_state() const { return screen; }

    VTermPos cursor() const { return cursor_pos; }
    bool cursor_shown() const { return cursor_visible; }
    bool alternate_screen() const { return alt_screen; }

    bool row_changed(int row) const;
    void forget_changes();
    void mark_all_changed();

private:
    static int on_damage(VTermRect rect, void* user);
    static int on_move_cursor(VTermPos pos, VTermPos old, int visible, void* user);
    static int on_set_term_prop(VTermProp prop, VTermValue* value, void* user);
    static int on_push_line(int cols, const VTermScreenCell* cells, void* user);
    static int on_pop_line(int cols, VTermScreenCell* cells, void* user);
    static int on_clear_scrollback(void* user);
    static void on_output(const char* bytes, size_t length, void* user);

    void mark_rows(int first, int end);
    bool row_continues(int row) const;
    void join_rows_taken_back();

    VTerm* vterm;
    VTermScreen* screen;
    VTermState* state;
    int row_count;
    int col_count;
    Scrollback scrollback;
    // While libvterm resizes: the rows it pushed so far, and what each row it
    // took back says of its neighbours, in the order taken.
    bool resizing = false;
    int rows_before = 0;
    int pushed = 0;
    std::vector<Scrollback::Taken> taken;
    Utf8_Mender utf8;
    Parser_Guard guard;
    std::string mended;  // these two kept between writes for their capacity
    std::string guarded;
    std::vector<bool> changed;
    std::string output;
    VTermPos cursor_pos{0, 0};
    bool cursor_visible = true;
    bool alt_screen = false;
};

// The row of keys drawn under the emulated screen, for what the on-screen
// keyboard cannot type: Escape, Tab, Ctrl, the arrows, Page Up and Down,
// Home, End and Enter.
#pragma once

#include <vterm.h>

#include <string>

#include "inkview.h"

class Key_Row {
public:
    static constexpr int height = 56;
    static constexpr int label_size = 20;

    explicit Key_Row(const std::string& font_name);
    ~Key_Row();
    Key_Row(const Key_Row&) = delete;
    Key_Row& operator=(const Key_Row&) = delete;

    // Along the bottom of a screen this size; fallback draws the labels when
    // the row's own font did not open.
    void draw(int screen_width, int screen_height, ifont* fallback) const;
    // The key under (x, y), or -1.
    static int key_at(int x, int y, int screen_width, int screen_height);
    static int count();
    static const char* label(int key);
    // The terminal key, or VTERM_KEY_NONE for Ctrl, which asks for letters.
    static VTermKey terminal_key(int key);

private:
    ifont* font;
};

// The row of keys drawn under the emulated screen, for what the on-screen
// keyboard cannot type. It has pages, so that every key stays wide enough for
// a finger: the keys (Escape, Tab, Ctrl, Alt, Type, the arrows, Enter), the
// function keys F1 to F10 with Escape, and F11, F12, Page Up and Down, Home
// and End; Fn steps through them. Alt, once tapped, stays down for the next key.
#pragma once

#include <vterm.h>

#include <string>

#include "inkview.h"

class Key_Row {
public:
    static constexpr int height = 56;
    static constexpr int label_size = 20;

    enum class Action {
        send,  // the terminal key
        ctrl,  // asks for letters to send with Ctrl
        alt,   // the next key or letter goes with Alt
        type,  // asks for text to send as it stands
        page,  // the next page of keys
    };
    struct Key {
        const char* label;
        Action action;
        VTermKey key;  // for send
    };

    explicit Key_Row(const std::string& font_name);
    ~Key_Row();
    Key_Row(const Key_Row&) = delete;
    Key_Row& operator=(const Key_Row&) = delete;

    // Along the bottom of a screen this size; fallback draws the labels when
    // the row's own font did not open.
    void draw(int screen_width, int screen_height, ifont* fallback) const;
    // The key under (x, y) on the page shown, or null.
    const Key* key_at(int x, int y, int screen_width, int screen_height) const;

    int page() const { return shown_page; }
    void next_page();
    bool alt_down() const { return alt; }
    void set_alt(bool down) { alt = down; }

private:
    ifont* font;
    int shown_page = 0;
    bool alt = false;
};

/*
 * Lays out the row of keys from a fixed table of pages, paints the page shown and finds which key
 * a point falls on. Drawing and hit testing take their edges from the same function, so a tap
 * lands on the key seen there as long as both get the same screen size. Nothing is sent from here:
 * the caller gets the key with its action, and the page and Alt state it sets show at the next
 * draw.
 */
#include "vt/key_row.h"

#include <vector>

namespace {

using Key = Key_Row::Key;
using Action = Key_Row::Action;

constexpr Key send(const char* label, VTermKey key) {
    return Key{label, Action::send, key};
}
// The macro does arithmetic on the enum and gives an int, which C++ won't turn back into VTermKey
// without the cast.
constexpr Key function(const char* label, int number) {
    return Key{label, Action::send, static_cast<VTermKey>(VTERM_KEY_FUNCTION(number))};
}
constexpr Key fn{"Fn", Action::page, VTERM_KEY_NONE};

const std::vector<std::vector<Key>>& pages() {
    // Built once and kept, so the key pointers handed out by key_at stay valid after the page
    // changes.
    static const std::vector<std::vector<Key>> all = {
        {
            send("Esc", VTERM_KEY_ESCAPE),
            send("Tab", VTERM_KEY_TAB),
            Key{"Ctrl", Action::ctrl, VTERM_KEY_NONE},
            Key{"Alt", Action::alt, VTERM_KEY_NONE},
            Key{"Type", Action::type, VTERM_KEY_NONE},
            send("\xe2\x86\x90", VTERM_KEY_LEFT),
            send("\xe2\x86\x93", VTERM_KEY_DOWN),
            send("\xe2\x86\x91", VTERM_KEY_UP),
            send("\xe2\x86\x92", VTERM_KEY_RIGHT),
            send("Enter", VTERM_KEY_ENTER),
            fn,
        },
        {
            function("F1", 1),
            function("F2", 2),
            function("F3", 3),
            function("F4", 4),
            function("F5", 5),
            function("F6", 6),
            function("F7", 7),
            function("F8", 8),
            function("F9", 9),
            function("F10", 10),
            send("Esc", VTERM_KEY_ESCAPE),
            fn,
        },
        {
            function("F11", 11),
            function("F12", 12),
            send("PgUp", VTERM_KEY_PAGEUP),
            send("PgDn", VTERM_KEY_PAGEDOWN),
            send("Home", VTERM_KEY_HOME),
            send("End", VTERM_KEY_END),
            fn,
        },
    };
    return all;
}

// The left edge of a key; the keys share the width, the last one taking what is left.
int key_left(int key, int count, int screen_width) {
    // Multiplying first spreads the rounding: 11 keys on 600 pixels start at 0, 54, 109 and so on,
    // and key 11 gives exactly 600, the right edge of the last.
    return key * screen_width / count;
}

}  // namespace

Key_Row::Key_Row(const std::string& font_name) : font(OpenFont(font_name.c_str(), label_size, 1)) {}

Key_Row::~Key_Row() {
    // The font is null when it did not open; copying is deleted, so it is closed once.
    if (font) CloseFont(font);
}

void Key_Row::next_page() {
    // Wraps from the last page to the first: 0, 1, 2, 0. Alt is left as it was.
    shown_page = (shown_page + 1) % static_cast<int>(pages().size());
}

void Key_Row::draw(int screen_width, int screen_height, ifont* fallback) const {
    const std::vector<Key>& keys = pages()[static_cast<size_t>(shown_page)];
    const int count = static_cast<int>(keys.size());
    const int top = screen_height - height;
    FillArea(0, top, screen_width, height, WHITE);
    DrawLine(0, top, screen_width - 1, top, BLACK);
    for (int key = 0; key < count; ++key) {
        const int left = key_left(key, count, screen_width);
        const int width = key_left(key + 1, count, screen_width) - left;
        if (key > 0) DrawLine(left, top, left, screen_height - 1, BLACK);
        // A key that is down, Alt or the Fn of a page of function keys, is drawn reversed.
        const Action action = keys[static_cast<size_t>(key)].action;
        const bool down =
            (action == Action::alt && alt) || (action == Action::page && shown_page > 0);
        // Starts a pixel in, so that the lines above and to the left stay visible.
        if (down) FillArea(left + 1, top + 1, width - 1, height - 1, BLACK);
        // Must come before StringWidth, which measures in the current font.
        SetFont(font ? font : fallback, down ? WHITE : BLACK);
        const char* label = keys[static_cast<size_t>(key)].label;
        DrawString(left + (width - StringWidth(label)) / 2, top + (height - label_size) / 2, label);
    }
}

const Key_Row::Key* Key_Row::key_at(int x, int y, int screen_width, int screen_height) const {
    if (y < screen_height - height || y >= screen_height || x < 0 || x >= screen_width) {
        return nullptr;
    }
    const std::vector<Key>& keys = pages()[static_cast<size_t>(shown_page)];
    const int count = static_cast<int>(keys.size());
    // From the right, the first left edge not past x belongs to the key: with 11 keys on 600
    // pixels, x = 108 passes over 109 and stops at 54, key 1.
    for (int key = count - 1; key >= 0; --key) {
        if (x >= key_left(key, count, screen_width)) return &keys[static_cast<size_t>(key)];
    }
    return nullptr;
}

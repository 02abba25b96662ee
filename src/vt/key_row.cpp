#include "vt/key_row.h"

namespace {

struct Key {
    const char* label;
    VTermKey key;
};

const Key keys[] = {
    {"Esc", VTERM_KEY_ESCAPE},
    {"Tab", VTERM_KEY_TAB},
    {"Ctrl", VTERM_KEY_NONE},
    {"\xe2\x86\x90", VTERM_KEY_LEFT},
    {"\xe2\x86\x93", VTERM_KEY_DOWN},
    {"\xe2\x86\x91", VTERM_KEY_UP},
    {"\xe2\x86\x92", VTERM_KEY_RIGHT},
    {"PgUp", VTERM_KEY_PAGEUP},
    {"PgDn", VTERM_KEY_PAGEDOWN},
    {"Home", VTERM_KEY_HOME},
    {"End", VTERM_KEY_END},
    {"Enter", VTERM_KEY_ENTER},
};

constexpr int key_count = static_cast<int>(sizeof keys / sizeof keys[0]);

// The left edge of a key; the keys share the width, the last one taking what is left.
int key_left(int key, int screen_width) {
    return key * screen_width / key_count;
}

}  // namespace

Key_Row::Key_Row(const std::string& font_name) : font(OpenFont(font_name.c_str(), label_size, 1)) {}

Key_Row::~Key_Row() {
    if (font) CloseFont(font);
}

void Key_Row::draw(int screen_width, int screen_height, ifont* fallback) const {
    const int top = screen_height - height;
    FillArea(0, top, screen_width, height, WHITE);
    DrawLine(0, top, screen_width - 1, top, BLACK);
    SetFont(font ? font : fallback, BLACK);
    for (int key = 0; key < key_count; ++key) {
        const int left = key_left(key, screen_width);
        const int width = key_left(key + 1, screen_width) - left;
        if (key > 0) DrawLine(left, top, left, screen_height - 1, BLACK);
        const int label_width = StringWidth(keys[key].label);
        DrawString(left + (width - label_width) / 2, top + (height - label_size) / 2,
                   keys[key].label);
    }
}

int Key_Row::key_at(int x, int y, int screen_width, int screen_height) {
    if (y < screen_height - height || y >= screen_height || x < 0 || x >= screen_width) return -1;
    for (int key = key_count - 1; key >= 0; --key) {
        if (x >= key_left(key, screen_width)) return key;
    }
    return -1;
}

int Key_Row::count() {
    return key_count;
}

const char* Key_Row::label(int key) {
    return key >= 0 && key < key_count ? keys[key].label : "";
}

VTermKey Key_Row::terminal_key(int key) {
    return key >= 0 && key < key_count ? keys[key].key : VTERM_KEY_NONE;
}

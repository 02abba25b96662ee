#include "dialog_keys.h"

#include "sim.h"

namespace sim {

namespace {

bool continuation_byte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void keyboard_key(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE: {
            const std::string shorter = without_last_character(keyboard_text());
            keyboard_erase();
            keyboard_type(shorter);
            break;
        }
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            keyboard_confirm();
            break;
        case SDLK_ESCAPE:
            keyboard_cancel();
            break;
        default:
            break;
    }
}

}  // namespace

std::string without_last_character(const std::string& text) {
    size_t end = text.size();
    if (end == 0) return text;
    --end;
    const size_t longest_sequence = 4;
    size_t start = end;
    while (start > 0 && end - start < longest_sequence - 1 && continuation_byte(text[start])) {
        --start;
    }
    const unsigned char lead = static_cast<unsigned char>(text[start]);
    const bool sequence = lead >= 0xC0 && continuation_byte(text[end]);
    return text.substr(0, sequence ? start : end);
}

bool dialog_key(SDL_Keycode key) {
    if (keyboard_open()) {
        keyboard_key(key);
        return true;
    }
    const bool menu = menu_open();
    const bool rotate_box = rotate_box_open();
    if (key == SDLK_ESCAPE && menu) menu_cancel();
    if (key == SDLK_ESCAPE && rotate_box) rotate_cancel();
    return menu || rotate_box;
}

void dialog_text(const std::string& text) {
    if (keyboard_open()) keyboard_type(text);
}

}  // namespace sim

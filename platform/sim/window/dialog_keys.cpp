/*
 * Turns PC key presses and typed text into calls of the dialog test API, the keyboard dialog
 * taking precedence over a menu or rotate box.
 */
#include "dialog_keys.h"

#include "dialogs.h"
#include "sim.h"

namespace sim {

namespace {

void keyboard_key(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE: {
            // keyboard_type appends, so the shortened text is worked out first and typed again
            // after the erase.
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

bool dialog_key(SDL_Keycode key) {
    if (keyboard_open()) {
        keyboard_key(key);
        return true;
    }
    // Both are read before anything is cancelled: cancelling closes the dialog, yet the key must
    // still count as taken.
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

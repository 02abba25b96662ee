// Taps on the open dialog, as a window driver passes them on.
#include "dialog_view.h"
#include "state.h"

namespace sim {

namespace {

// Left and top edges are inside, right and bottom ones outside, as in keyboard_key_at.
bool inside(const irect& rect, int x, int y) {
    return x >= rect.x && y >= rect.y && x < rect.x + rect.w && y < rect.y + rect.h;
}

// Searches from the deepest open submenu back to the first menu; the first box holding the point
// decides, and a tap outside them all cancels the menu.
void tap_menu(Menu_Dialog& menu, int x, int y) {
    const std::vector<Menu_Box> boxes = menu_boxes(menu, panel_width(), panel_height());
    // Deeper submenus are drawn over the ones that opened them.
    for (size_t level = boxes.size(); level-- > 0;) {
        const Menu_Box& box = boxes[level];
        if (!inside(box.rect, x, y)) continue;
        const int row = menu_row_at(box, y);
        if (row < 0) return;
        const imenu& entry = box.items[row];
        if (entry.type == ITEM_ACTIVE || entry.type == ITEM_BULLET) {
            menu_choose(entry.index);
        } else if (entry.type == ITEM_SUBMENU && entry.submenu) {
            // The level is also the number of rows opened before this box, so cutting there closes
            // what was opened from it: {2, 1} with row 4 tapped at level 0 becomes {4}.
            menu.open_rows.resize(level);
            menu.open_rows.push_back(row);
            refresh_panel();
        }
        return;
    }
    menu_cancel();
}

// One tap shifts the next character, a second locks shift, a third releases it.
Keyboard_Dialog::Shift next_shift(Keyboard_Dialog::Shift shift) {
    using Shift = Keyboard_Dialog::Shift;
    switch (shift) {
        case Shift::Off:
            return Shift::Once;
        case Shift::Once:
            return Shift::Locked;
        case Shift::Locked:
            break;
    }
    return Shift::Off;
}

void tap_keyboard(Keyboard_Dialog& keyboard, int x, int y) {
    const Keyboard_View view = keyboard_view(keyboard, panel_width(), panel_height());
    // A tap beside the keyboard cancels it, while one on its title or text field finds no key
    // below and does nothing.
    if (!inside(view.rect, x, y)) return keyboard_cancel();
    const Keyboard_Key* key = keyboard_key_at(view, x, y);
    if (!key) return;
    switch (key->kind) {
        case Keyboard_Key::Kind::Character:
            // A single shift is used up by one character, the space included. The key was laid out
            // before this, so it still carries the shifted character.
            if (keyboard.shift == Keyboard_Dialog::Shift::Once) {
                keyboard.shift = Keyboard_Dialog::Shift::Off;
            }
            keyboard_type(std::string(1, key->character));
            break;
        case Keyboard_Key::Kind::Shift:
            keyboard.shift = next_shift(keyboard.shift);
            refresh_panel();
            break;
        case Keyboard_Key::Kind::Backspace:
            keyboard.text = without_last_character(keyboard.text);
            refresh_panel();
            break;
        case Keyboard_Key::Kind::Confirm:
            keyboard_confirm();
            break;
    }
}

}  // namespace

// Answers whether a dialog took the tap. The state holds one dialog at a time, so the order of
// these tests does not matter.
bool dialog_tap(int x, int y) {
    Dialog& dialog = state().dialog;
    if (auto* keyboard = std::get_if<Keyboard_Dialog>(&dialog)) {
        tap_keyboard(*keyboard, x, y);
        return true;
    }
    if (auto* menu = std::get_if<Menu_Dialog>(&dialog)) {
        tap_menu(*menu, x, y);
        return true;
    }
    // A tap anywhere closes a message, inside its box or not.
    if (std::holds_alternative<Message_Dialog>(dialog)) {
        message_close();
        return true;
    }
    if (std::holds_alternative<Rotate_Dialog>(dialog)) {
        const int orientation = rotate_choice_at(panel_width(), panel_height(), x, y);
        if (orientation >= 0) {
            rotate_choose(orientation);
        } else if (!inside(rotate_box_rect(panel_width(), panel_height()), x, y)) {
            // Only a tap outside the box cancels; one on its heading or border is used up without
            // effect.
            rotate_cancel();
        }
        return true;
    }
    return false;
}

}  // namespace sim

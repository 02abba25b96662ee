// How the dialogs look: drawn over the application onto the panel.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "dialogs.h"
#include "inkview.h"

namespace sim {

void draw_open_dialog(Canvas& panel);

// The keyboard as it is drawn on a panel of that size, across the bottom (or the
// top, when opened so): a title, the custom layout's file, the text field, then
// rows of keys.
struct Keyboard_Key {
    enum class Kind { Character, Shift, Backspace, Confirm };
    Kind kind;
    irect rect;  // the key's cell, the gap around its frame included
    std::string label;
    char character = 0;  // what a Character key types
};
struct Keyboard_View {
    irect rect;
    int title_y = 0;
    int layout_y = 0;  // a custom keyboard's heading
    irect field{};
    std::vector<Keyboard_Key> keys;
};
Keyboard_View keyboard_view(const Keyboard_Dialog& dialog, int panel_width, int panel_height);
// The key whose cell holds (x, y), or null.
const Keyboard_Key* keyboard_key_at(const Keyboard_View& view, int x, int y);

// The menu's size as it would be drawn; x and y are 0.
irect menu_rect(const imenu* items);

// Where the open menu is drawn on a panel of that size: the menu, then each shown
// submenu beside the entry that opened it, or, without room there, where it
// covers the least of its menu and leaves that entry in view.
struct Menu_Box {
    irect rect;
    const imenu* items;
};
std::vector<Menu_Box> menu_boxes(const Menu_Dialog& dialog, int panel_width, int panel_height);
// The row of the box's entry drawn at panel height y, or -1.
int menu_row_at(const Menu_Box& box, int y);

// The rotate box on the panel, and the orientation whose row is at (x, y), or -1.
irect rotate_box_rect(int panel_width, int panel_height);
int rotate_choice_at(int panel_width, int panel_height, int x, int y);

}  // namespace sim

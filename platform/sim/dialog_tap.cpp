// Taps on the open menu or rotate box, as a window driver passes them on.
#include "dialog_view.h"
#include "state.h"

namespace sim {

namespace {

// The right and bottom edges are outside, so of two rectangles that touch only one holds a given
// point.
bool inside(const irect& rect, int x, int y) {
    return x >= rect.x && y >= rect.y && x < rect.x + rect.w && y < rect.y + rect.h;
}

void tap_menu(Menu_Dialog& menu, int x, int y) {
    const std::vector<Menu_Box> boxes = menu_boxes(menu, panel_width(), panel_height());
    // Deeper submenus are drawn over the ones that opened them.
    for (size_t level = boxes.size(); level-- > 0;) {
        const Menu_Box& box = boxes[level];
        if (!inside(box.rect, x, y)) continue;
        const int row = menu_row_at(box, y);
        // Inside the box but on its border: the tap is used up and the menu stays open.
        if (row < 0) return;
        const imenu& entry = box.items[row];
        if (entry.kind == ITEM_ACTIVE || entry.kind == ITEM_BULLET) {
            menu_choose(entry.index);
        } else if (entry.kind == ITEM_SUBMENU && entry.submenu) {
            // Keeps the rows opened above this level and replaces the rest: with rows {2, 1} open,
            // a tap on submenu row 4 of the first menu leaves {4}.
            menu.open_rows.resize(level);
            menu.open_rows.push_back(row);
            refresh_panel();
        }
        return;
    }
    // Reached only when the point is in none of the open boxes.
    menu_cancel();
}

}  // namespace

// Answers whether a menu or rotate box was open to take the tap, even if the tap changed nothing,
// as on the rotate box's heading.
bool dialog_tap(int x, int y) {
    Dialog& dialog = state().dialog;
    if (auto* menu = std::get_if<Menu_Dialog>(&dialog)) {
        tap_menu(*menu, x, y);
        return true;
    }
    if (std::holds_alternative<Rotate_Dialog>(dialog)) {
        const int orientation = rotate_choice_at(panel_width(), panel_height(), x, y);
        if (orientation >= 0) {
            rotate_choose(orientation);
        } else if (!inside(rotate_box_rect(panel_width(), panel_height()), x, y)) {
            rotate_cancel();
        }
        return true;
    }
    return false;
}

}  // namespace sim

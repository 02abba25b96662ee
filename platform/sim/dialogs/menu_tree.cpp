/*
 * Searches and lists menus, which are arrays ended by an item of kind end_of_menu, with submenus
 * hanging from their entries. Each public function starts a recursive walk at depth 0, and the
 * walks share the tests for what can be chosen and what opens a submenu. The application's items
 * are read in place and never changed. A null array counts as an empty menu.
 */
#include "menu_tree.h"

#include "dialogs.h"

namespace sim {

namespace {

// Deep enough for any real menu; stops a submenu that contains itself.
constexpr int max_depth = 16;

bool choosable_kind(int kind) {
    return kind == ITEM_ACTIVE || kind == ITEM_BULLET;
}
bool opens_submenu(const imenu& item) {
    return item.type == ITEM_SUBMENU && item.submenu;
}
std::string label_of(const imenu& item) {
    return item.text ? item.text : "";
}

// Searches depth first. An index on an entry of another kind, such as one that opens a submenu,
// does not count.
bool has_choosable(const imenu* items, int index, int depth) {
    if (!items || depth > max_depth) return false;
    for (const imenu* item = items; item->type != sim::end_of_menu; ++item) {
        if (choosable_kind(item->type) && item->index == index) return true;
        if (opens_submenu(*item) && has_choosable(item->submenu, index, depth + 1)) return true;
    }
    return false;
}

// Labels may themselves hold " > ": every entry whose label starts the rest of
// the path is tried.
std::optional<int> index_of_path(const imenu* items, const std::string& path, int depth,
                                 std::string& why) {
    if (!items || depth > max_depth) return std::nullopt;
    const std::string separator = " > ";
    for (const imenu* item = items; item->type != sim::end_of_menu; ++item) {
        const std::string label = label_of(*item);
        if (path == label) {
            if (choosable_kind(item->type)) return item->index;
            why = "menu entry '" + label + "' cannot be chosen";
            if (opens_submenu(*item)) why += ": it opens a submenu";
            // Goes on, as a later entry with the same label may be choosable. The reason stays in
            // why even if one is found.
            continue;
        }
        // For the path "View > Zoom > In" and the label "View", the first 7 characters match "View
        // > " and the search goes on in the submenu with "Zoom > In".
        if (opens_submenu(*item) &&
            path.compare(0, label.size() + separator.size(), label + separator) == 0) {
            const std::optional<int> index = index_of_path(
                item->submenu, path.substr(label.size() + separator.size()), depth + 1, why);
            if (index) return index;
        }
    }
    return std::nullopt;
}

void list(const imenu* items, int depth, std::string& out) {
    if (!items || depth > max_depth) return;
    for (const imenu* item = items; item->type != sim::end_of_menu; ++item) {
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + std::to_string(item->type) + " " +
               std::to_string(item->index) + " " + label_of(*item) + "\n";
        if (opens_submenu(*item)) list(item->submenu, depth + 1, out);
    }
}

}  // namespace

bool menu_has_choosable(const imenu* items, int index) {
    return has_choosable(items, index, 0);
}

std::optional<int> menu_index_of_path(const imenu* items, const std::string& path,
                                      std::string& why) {
    why.clear();
    const std::optional<int> index = index_of_path(items, path, 0, why);
    // A reason left by the walk says more, so this general one is used only when no label matched
    // the path.
    if (!index && why.empty()) why = "no menu entry '" + path + "'";
    return index;
}

std::string menu_listing(const imenu* items) {
    std::string out;
    list(items, 0, out);
    return out;
}

}  // namespace sim

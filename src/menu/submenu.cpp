/*
 * Keeps a contiguous list of entries that always ends with the platform's end item, and converts
 * between an entry's index and its place in the list.
 */
#include "menu/submenu.h"

imenu_s menu_item(int16_t kind, int16_t index, const char* text, imenu_s* submenu) {
    // The platform only reads labels; its item record merely lacks the const.
    return imenu_s{kind, index, const_cast<char*>(text), submenu};
}

Submenu::Submenu(int32_t base, int32_t newest_first)
    : items{menu_item(end_of_menu, 0, nullptr, nullptr)}, base(base), newest_first(newest_first) {}

void Submenu::add(int16_t kind, const char* text) {
    const imenu_s item = menu_item(kind, static_cast<int16_t>(base + count()), text, nullptr);
    if (newest_first) {
        items.insert(items.begin(), item);
    } else {
        items.insert(items.end() - 1, item);
    }
}

bool Submenu::has(int32_t index) const {
    return base <= index && index < base + count();
}

int32_t Submenu::position(int32_t index) const {
    // With base 6 and three entries, newest first, index 6 was added first and lies at position 2,
    // and index 8 at 0. Callers check has() beforehand, as no range is tested here.
    return newest_first ? base + count() - 1 - index : index - base;
}

imenu_s* Submenu::at(int32_t index) {
    return &items[position(index)];
}

const imenu_s* Submenu::at(int32_t index) const {
    return &items[position(index)];
}

imenu_s* Submenu::addr() {
    return items.data();
}

// One list of menu entries in the form the platform's menu takes, numbered
// from a base index so that submenus use disjoint ranges.
#pragma once

#include <cstdint>
#include <vector>

#include "inkview.h"

// The kind of the item that ends a list; the framework has no name for it.
constexpr int16_t end_of_menu = 0;

// The one place a menu item is filled in.
imenu_s menu_item(int16_t kind, int16_t index, const char* text, imenu_s* submenu);

class Submenu {
public:
    Submenu(int32_t base, int32_t newest_first);

    void add(int16_t kind, const char* text);
    bool has(int32_t index) const;
    int32_t position(int32_t index) const;
    imenu_s* at(int32_t index);
    const imenu_s* at(int32_t index) const;
    imenu_s* addr();
    int32_t count() const { return static_cast<int32_t>(items.size()) - 1; }
    int32_t first_index() const { return base; }

private:
    std::vector<imenu_s> items;
    int32_t base;
    int32_t newest_first;
};

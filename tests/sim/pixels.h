// Looking at the panel's pixels.
#pragma once

#include "sim.h"

struct Ink_Box {
    int left = 0;
    int top = 0;
    int right = -1;  // inclusive; right < left when nothing is dark
    int bottom = -1;
    bool empty() const { return right < left; }
};

// The smallest box holding every pixel darker than 128 within the area.
inline Ink_Box ink_in(int x, int y, int w, int h) {
    Ink_Box box{x + w, y + h, x - 1, y - 1};
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            const int pixel = sim::panel_pixel(column, row);
            if (pixel < 0 || pixel >= 128) continue;
            if (column < box.left) box.left = column;
            if (column > box.right) box.right = column;
            if (row < box.top) box.top = row;
            if (row > box.bottom) box.bottom = row;
        }
    }
    if (box.right < box.left) return Ink_Box{};
    return box;
}

/*
 * Stores an image as rows of grey bytes, with pixel (x, y) at y * w + x, and draws into it. Fills,
 * lines and blends keep to the clip rectangle, while copies and clear go by the canvas bounds. A
 * new canvas has no pixels and an empty clip, so resize has to come before drawing.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdlib>

namespace sim {

void Canvas::resize(int width, int height) {
    w = std::max(width, 0);
    h = std::max(height, 0);
    data.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 255);
    set_clip(0, 0, w, h);
}

void Canvas::set_clip(int x, int y, int width, int height) {
    clip_left = std::max(x, 0);
    clip_top = std::max(y, 0);
    // The edges are capped to the canvas, and a negative width counts as 0, giving an empty clip.
    // On a canvas 100 wide, x = -10 with width 30 clips to columns 0 to 19.
    clip_right = static_cast<int>(std::min<long>(static_cast<long>(x) + std::max(width, 0), w));
    clip_bottom = static_cast<int>(std::min<long>(static_cast<long>(y) + std::max(height, 0), h));
}

void Canvas::clear(uint8_t grey) {
    std::fill(data.begin(), data.end(), grey);
}

void Canvas::copy(const Canvas& from, int x, int y, int width, int height) {
    // One offset serves both buffers, so a canvas of another size is ignored rather than read out
    // of step.
    if (from.w != w || from.h != h) return;
    const int left = std::max(x, 0);
    const int right = std::min(x + width, w);
    for (int row = std::max(y, 0); row < std::min(y + height, h); ++row) {
        // A rectangle beside the canvas leaves right at or below left, and std::copy must not get
        // a reversed range.
        if (right <= left) break;
        const size_t start = static_cast<size_t>(row) * static_cast<size_t>(w);
        std::copy(from.data.begin() + static_cast<long>(start + left),
                  from.data.begin() + static_cast<long>(start + right),
                  data.begin() + static_cast<long>(start + left));
    }
}

void Canvas::copy_black_white(const Canvas& from, int x, int y, int width, int height) {
    if (from.w != w || from.h != h) return;
    const int left = std::max(x, 0);
    const int right = std::min(x + width, w);
    for (int row = std::max(y, 0); row < std::min(y + height, h); ++row) {
        const size_t start = static_cast<size_t>(row) * static_cast<size_t>(w);
        for (int col = left; col < right; ++col) {
            const size_t i = start + static_cast<size_t>(col);
            // 127 becomes black and 128 white.
            data[i] = from.data[i] < 128 ? 0 : 255;
        }
    }
}

void Canvas::fill(int x, int y, int width, int height, uint8_t grey) {
    if (width <= 0 || height <= 0) return;
    // The rectangle is intersected with the clip; when nothing is left, the loops do not run.
    const long left = std::max<long>(x, clip_left);
    const long top = std::max<long>(y, clip_top);
    const long right = std::min<long>(static_cast<long>(x) + width, clip_right);
    const long bottom = std::min<long>(static_cast<long>(y) + height, clip_bottom);
    for (long row = top; row < bottom; ++row) {
        for (long column = left; column < right; ++column) {
            data[static_cast<size_t>(row * w + column)] = grey;
        }
    }
}

void Canvas::line(int x1, int y1, int x2, int y2, uint8_t grey) {
    long x = x1;
    long y = y1;
    const long dx = std::labs(static_cast<long>(x2) - x1);
    const long dy = -std::labs(static_cast<long>(y2) - y1);
    const long step_x = x1 < x2 ? 1 : -1;
    const long step_y = y1 < y2 ? 1 : -1;
    // Bresenham's method for all directions: dx is kept positive and dy negative, and error
    // decides which axis steps. From (0,0) to (3,1) it starts at 3 - 1 = 2 and visits (0,0),
    // (1,0), (2,1) and (3,1).
    long error = dx + dy;
    while (true) {
        // The walk goes on outside the clip, so clipping never shifts the pixels that do show.
        if (in_clip(x, y)) data[static_cast<size_t>(y * w + x)] = grey;
        // Tested after plotting, so the end point is included and a line of no length draws one
        // pixel.
        if (x == x2 && y == y2) break;
        const long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += step_x;
        }
        if (twice <= dx) {
            error += dx;
            y += step_y;
        }
    }
}

void Canvas::frame(int x, int y, int width, int height, uint8_t grey) {
    if (width <= 0 || height <= 0) return;
    fill(x, y, width, 1, grey);
    fill(x, y + height - 1, width, 1, grey);
    fill(x, y, 1, height, grey);
    fill(x + width - 1, y, 1, height, grey);
}

void Canvas::blend(int x, int y, uint8_t grey, uint8_t coverage) {
    if (!in_clip(x, y) || coverage == 0) return;
    uint8_t& pixel = data[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    // Adding 127 rounds to nearest. Black at coverage 128 over white gives (255 * 127 + 0 + 127) /
    // 255 = 127.
    pixel = static_cast<uint8_t>((pixel * (255 - coverage) + grey * coverage + 127) / 255);
}

int Canvas::at(int x, int y) const {
    if (!inside(x, y)) return -1;
    return data[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
}

uint8_t grey_of(int colour) {
    const int red = (colour >> 16) & 0xff;
    const int green = (colour >> 8) & 0xff;
    const int blue = colour & 0xff;
    // The weights add up to 1000, so white stays 255, and the 500 rounds. Pure red gives (76245 +
    // 500) / 1000 = 76.
    return static_cast<uint8_t>((red * 299 + green * 587 + blue * 114 + 500) / 1000);
}

}  // namespace sim

/*
 * Keeps an image as rows of pixels, one byte each for grey or three for colour, and draws into it.
 * Drawing calls turn their colour into the canvas's own bytes through bytes_of(), so the same
 * routines serve both kinds. Fills, lines, frames and blends respect the clip rectangle, while
 * clear() and the copies ignore it. resize() sets size, kind and clip together and has to come
 * first: until then there are no pixels and the clip is empty.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdlib>

namespace sim {

// Negative sizes count as 0. Earlier pixels are lost even when the size stays the same.
void Canvas::resize(int width, int height, bool colour) {
    w = std::max(width, 0);
    h = std::max(height, 0);
    channels = colour ? 3 : 1;
    data.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels),
                255);
    set_clip(0, 0, w, h);
}

void Canvas::set_clip(int x, int y, int width, int height) {
    clip_left = std::max(x, 0);
    clip_top = std::max(y, 0);
    // The right edge is measured from the x given, not from the clamped left: x -10 with width 30
    // leaves columns 0 to 19. An edge at or before the left one makes an empty clip, and nothing
    // is drawn.
    clip_right = static_cast<int>(std::min<long>(static_cast<long>(x) + std::max(width, 0), w));
    clip_bottom = static_cast<int>(std::min<long>(static_cast<long>(y) + std::max(height, 0), h));
}

// A grey canvas sets out[0] alone and leaves the rest unset, so callers must use no more than
// channels bytes.
void Canvas::bytes_of(Colour colour, uint8_t out[3]) const {
    if (channels == 1) {
        out[0] = grey_of(colour.rgb);
        return;
    }
    out[0] = static_cast<uint8_t>(colour.rgb >> 16 & 0xff);
    out[1] = static_cast<uint8_t>(colour.rgb >> 8 & 0xff);
    out[2] = static_cast<uint8_t>(colour.rgb & 0xff);
}

void Canvas::clear(Colour colour) {
    uint8_t bytes[3];
    bytes_of(colour, bytes);
    if (channels == 1) {
        std::fill(data.begin(), data.end(), bytes[0]);
        return;
    }
    for (auto pixel = data.begin(); pixel != data.end(); pixel += channels) {
        std::copy(bytes, bytes + channels, pixel);
    }
}

void Canvas::copy(const Canvas& from, int x, int y, int width, int height) {
    // Offsets are computed once for both canvases, which holds only for equal width and channels.
    // A mismatch leaves this canvas unchanged.
    if (from.w != w || from.h != h || from.channels != channels) return;
    const int left = std::max(x, 0);
    const int right = std::min(x + width, w);
    for (int row = std::max(y, 0); row < std::min(y + height, h); ++row) {
        // A rectangle wholly off one side would give a reversed or negative range, so it stops
        // before any offset is taken.
        if (right <= left) break;
        std::copy(from.data.begin() + static_cast<long>(offset(left, row)),
                  from.data.begin() + static_cast<long>(offset(right, row)),
                  data.begin() + static_cast<long>(offset(left, row)));
    }
}

void Canvas::copy_black_white(const Canvas& from, int x, int y, int width, int height) {
    if (from.w != w || from.h != h || from.channels != channels) return;
    const int left = std::max(x, 0);
    const int right = std::min(x + width, w);
    for (int row = std::max(y, 0); row < std::min(y + height, h); ++row) {
        for (int col = left; col < right; ++col) {
            // Grey 127 becomes black and 128 white. A colour is judged by its grey, so pure red,
            // grey 76, turns black in all three channels.
            const uint8_t level = from.at(col, row) < 128 ? 0 : 255;
            const size_t i = offset(col, row);
            std::fill(data.begin() + static_cast<long>(i),
                      data.begin() + static_cast<long>(i) + channels, level);
        }
    }
}

void Canvas::fill(int x, int y, int width, int height, Colour colour) {
    if (width <= 0 || height <= 0) return;
    uint8_t bytes[3];
    bytes_of(colour, bytes);
    const long left = std::max<long>(x, clip_left);
    const long top = std::max<long>(y, clip_top);
    const long right = std::min<long>(static_cast<long>(x) + width, clip_right);
    const long bottom = std::min<long>(static_cast<long>(y) + height, clip_bottom);
    // Empty rows need no such test, as the loop below then does not run.
    if (left >= right) return;
    for (long row = top; row < bottom; ++row) {
        const auto start = data.begin() + static_cast<long>(offset(left, row));
        if (channels == 1) {
            std::fill(start, start + (right - left), bytes[0]);
            continue;
        }
        for (auto pixel = start; pixel != start + (right - left) * channels; pixel += channels) {
            std::copy(bytes, bytes + channels, pixel);
        }
    }
}

// Bresenham's line, both ends included. dy is kept negative, so error weighs the two directions
// against each other. From (0,0) to (4,2) it starts at 4 - 2 = 2 and visits (1,1), (2,1), (3,2)
// and (4,2). Clipping is done per pixel, not by moving the ends, so a partly hidden line keeps its
// slope.
void Canvas::line(int x1, int y1, int x2, int y2, Colour colour) {
    uint8_t bytes[3];
    bytes_of(colour, bytes);
    long x = x1;
    long y = y1;
    const long dx = std::labs(static_cast<long>(x2) - x1);
    const long dy = -std::labs(static_cast<long>(y2) - y1);
    const long step_x = x1 < x2 ? 1 : -1;
    const long step_y = y1 < y2 ? 1 : -1;
    long error = dx + dy;
    while (true) {
        if (in_clip(x, y)) {
            std::copy(bytes, bytes + channels, data.begin() + static_cast<long>(offset(x, y)));
        }
        if (x == x2 && y == y2) break;
        const long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += step_x;
        }
        // Uses the value from before the x step, so one round may move both ways, a diagonal step.
        if (twice <= dx) {
            error += dx;
            y += step_y;
        }
    }
}

void Canvas::frame(int x, int y, int width, int height, Colour colour) {
    if (width <= 0 || height <= 0) return;
    fill(x, y, width, 1, colour);
    fill(x, y + height - 1, width, 1, colour);
    fill(x, y, 1, height, colour);
    fill(x + width - 1, y, 1, height, colour);
}

void Canvas::blend(int x, int y, Colour colour, uint8_t coverage) {
    if (!in_clip(x, y) || coverage == 0) return;
    uint8_t bytes[3];
    bytes_of(colour, bytes);
    const size_t start = offset(x, y);
    for (int channel = 0; channel < channels; ++channel) {
        uint8_t& pixel = data[start + static_cast<size_t>(channel)];
        // Adding 127 rounds to the nearest level: black at coverage 100 over 200 is 31000 / 255,
        // about 121.6, and gives 122 instead of 121.
        pixel = static_cast<uint8_t>((pixel * (255 - coverage) + bytes[channel] * coverage + 127) /
                                     255);
    }
}

int Canvas::colour_at(int x, int y) const {
    if (!inside(x, y)) return -1;
    const size_t i = offset(x, y);
    // Repeats the grey in all three bytes: 0x80 becomes 0x808080.
    if (channels == 1) return data[i] * 0x010101;
    return data[i] << 16 | data[i + 1] << 8 | data[i + 2];
}

int Canvas::at(int x, int y) const {
    if (!inside(x, y)) return -1;
    if (channels == 1) return data[offset(x, y)];
    return grey_of(colour_at(x, y));
}

uint8_t grey_of(int colour) {
    const int red = (colour >> 16) & 0xff;
    const int green = (colour >> 8) & 0xff;
    const int blue = colour & 0xff;
    // The weights add up to 1000 and 500 rounds, so a colour with three equal parts comes back as
    // exactly that level.
    return static_cast<uint8_t>((red * 299 + green * 587 + blue * 114 + 500) / 1000);
}

}  // namespace sim

// An 8-bit grey image: the working buffer, the panel and what is drawn on them.
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

class Canvas {
public:
    void resize(int width, int height);  // every pixel white, no clip
    int width() const { return w; }
    int height() const { return h; }
    const std::vector<uint8_t>& pixels() const { return data; }

    void clear(uint8_t grey);  // the whole canvas, whatever the clip
    // Fills, lines and glyphs change only the pixels inside this rectangle.
    void set_clip(int x, int y, int width, int height);
    // Takes the pixels of a rectangle from a canvas of the same size.
    void copy(const Canvas& from, int x, int y, int width, int height);
    // The same, with each grey taken to black or white, as a monochrome update draws it.
    void copy_black_white(const Canvas& from, int x, int y, int width, int height);
    void fill(int x, int y, int width, int height, uint8_t grey);
    void line(int x1, int y1, int x2, int y2, uint8_t grey);
    void frame(int x, int y, int width, int height, uint8_t grey);  // a one-pixel outline
    // Mixes grey into the pixel by coverage, 0 leaving it and 255 replacing it.
    void blend(int x, int y, uint8_t grey, uint8_t coverage);
    int at(int x, int y) const;  // -1 outside

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    bool in_clip(long x, long y) const {
        return x >= clip_left && y >= clip_top && x < clip_right && y < clip_bottom;
    }

    int w = 0;
    int h = 0;
    int clip_left = 0;
    int clip_top = 0;
    int clip_right = 0;  // one past
    int clip_bottom = 0;
    std::vector<uint8_t> data;
};

// 0xRRGGBB as the grey an e-ink panel shows for it.
uint8_t grey_of(int colour);

}  // namespace sim

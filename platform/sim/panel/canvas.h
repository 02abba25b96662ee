// An image of the panel: the working buffer, the panel and what is drawn on
// them; 8-bit grey, or RGB for a panel with a colour filter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

// A colour as the framework names one, 0xRRGGBB.
struct Colour {
    int rgb;
};

class Canvas {
public:
    // Every pixel white, no clip; colour keeps RGB where grey keeps one level.
    void resize(int width, int height, bool colour = false);
    int width() const { return w; }
    int height() const { return h; }
    bool in_colour() const { return channels == 3; }
    // One byte a pixel, or red, green and blue for a colour canvas.
    const std::vector<uint8_t>& pixels() const { return data; }

    void clear(Colour colour);  // the whole canvas, whatever the clip
    // Fills, lines and glyphs change only the pixels inside this rectangle.
    void set_clip(int x, int y, int width, int height);
    // Takes the pixels of a rectangle from a canvas of the same size and kind.
    void copy(const Canvas& from, int x, int y, int width, int height);
    // The same, with each pixel taken to black or white by its grey, as a
    // monochrome update draws it.
    void copy_black_white(const Canvas& from, int x, int y, int width, int height);
    void fill(int x, int y, int width, int height, Colour colour);
    void line(int x1, int y1, int x2, int y2, Colour colour);
    void frame(int x, int y, int width, int height, Colour colour);  // a one-pixel outline
    // Mixes the colour into the pixel by coverage, 0 leaving it and 255 replacing it.
    void blend(int x, int y, Colour colour, uint8_t coverage);
    int at(int x, int y) const;         // the pixel's grey, 0 to 255; -1 outside
    int colour_at(int x, int y) const;  // 0xRRGGBB (a grey on a grey canvas); -1 outside

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    bool in_clip(long x, long y) const {
        return x >= clip_left && y >= clip_top && x < clip_right && y < clip_bottom;
    }
    std::size_t offset(long x, long y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                static_cast<std::size_t>(x)) *
               static_cast<std::size_t>(channels);
    }
    // The bytes one pixel of this colour takes.
    void bytes_of(Colour colour, uint8_t out[3]) const;

    int w = 0;
    int h = 0;
    int channels = 1;
    int clip_left = 0;
    int clip_top = 0;
    int clip_right = 0;  // one past
    int clip_bottom = 0;
    std::vector<uint8_t> data;
};

// 0xRRGGBB as the grey an e-ink panel shows for it.
uint8_t grey_of(int colour);

}  // namespace sim

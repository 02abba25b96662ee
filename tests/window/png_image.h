// A PNG read back as 8-bit RGB.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Png_Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top first, three bytes a pixel

    // The red, green and blue of the pixel, or -1 each outside.
    int red(int x, int y) const { return channel(x, y, 0); }
    int green(int x, int y) const { return channel(x, y, 1); }
    int blue(int x, int y) const { return channel(x, y, 2); }

private:
    int channel(int x, int y, int which) const;
};

std::optional<Png_Image> read_png(const std::string& path);

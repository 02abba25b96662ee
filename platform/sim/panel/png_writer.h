// Writing 8-bit pixels as a PNG file: the panel's grey, or a window's RGB.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

// Rows top first, `channels` bytes a pixel: 1 for grey, 3 for RGB.
bool write_png_file(const std::string& path, int width, int height, int channels,
                    const uint8_t* pixels);

}  // namespace sim

/*
 * Writes an RGB buffer to a PNG file through libpng, refusing an empty size or a short buffer
 * before the file is opened.
 */
#include "rgb_png.h"

#include <png.h>

#include <cstdio>

namespace sim {

bool write_rgb_png(const std::string& path, int width, int height,
                   const std::vector<uint8_t>& rgb) {
    if (width <= 0 || height <= 0 ||
        rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Changed after setjmp and read after a possible longjmp; without volatile its value would
    // then be indeterminate.
    volatile bool written = false;
    // An error inside libpng jumps back here with a value other than 0, which skips to the cleanup
    // with written still false.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const size_t stride = static_cast<size_t>(width) * 3;
        for (int y = 0; y < height; ++y) {
            png_write_row(png, rgb.data() + static_cast<size_t>(y) * stride);
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // Closing comes first so that it happens either way, and a failed last flush counts as a
    // failed write.
    return std::fclose(file) == 0 && written;
}

}  // namespace sim

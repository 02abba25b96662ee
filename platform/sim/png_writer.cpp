/*
 * Saves the panel's current pixels as an 8-bit grey PNG, one byte a pixel, and answers whether the
 * file was written and closed without error.
 */
#include <png.h>

#include <cstdio>

#include "state.h"

namespace sim {

bool write_png(const std::string& path) {
    const Canvas& panel = state().panel;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool written = false;
    // An error inside libpng returns here a second time with a non-zero value, so control falls to
    // the cleanup with written still false.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(panel.width()),
                     static_cast<png_uint_32>(panel.height()), 8, PNG_COLOR_TYPE_GRAY,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const uint8_t* row = panel.pixels().data();
        for (int y = 0; y < panel.height(); ++y, row += panel.width()) {
            png_write_row(png, row);
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // Closing also flushes, so a full disk may show up only here.
    return std::fclose(file) == 0 && written;
}

}  // namespace sim

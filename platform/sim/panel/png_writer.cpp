/*
 * Encodes rows of 8-bit pixels through libpng into a file, and offers the panel's current canvas
 * as one such picture, in grey or RGB.
 */
#include "png_writer.h"

#include <png.h>

#include <cstdio>

#include "state.h"

namespace sim {

bool write_png_file(const std::string& path, int width, int height, int channels,
                    const uint8_t* pixels) {
    if (width <= 0 || height <= 0 || (channels != 1 && channels != 3)) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to setjmp, which then returns nonzero and leads
    // straight to the cleanup. Volatile keeps the flag's value defined after such a jump.
    volatile bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, channels == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
        for (int y = 0; y < height; ++y) {
            // libpng 1.2, the reader's, takes the row as a pointer to non-const.
            png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * stride));
        }
        png_write_end(png, nullptr);
        written = true;
    }
    // Runs on success and failure alike; info is passed only if it was created.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // fclose comes first so that the file is closed even after a failed write. It also flushes, so
    // a full disk may show only here. A failure leaves the partial file behind.
    return std::fclose(file) == 0 && written;
}

bool write_png(const std::string& path) {
    const Canvas& panel = state().panel;
    return write_png_file(path, panel.width(), panel.height(), panel.in_colour() ? 3 : 1,
                          panel.pixels().data());
}

}  // namespace sim

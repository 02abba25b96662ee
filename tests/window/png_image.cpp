/*
 * Reads a PNG through libpng's simplified interface into tightly packed RGB rows, which the pixel
 * lookup indexes directly.
 */
#include "png_image.h"

#include <png.h>

int Png_Image::channel(int x, int y, int which) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    // In an image 10 wide, the blue of pixel (2, 1) is byte (1 * 10 + 2) * 3 + 2 = 38.
    return rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3 +
               static_cast<size_t>(which)];
}

std::optional<Png_Image> read_png(const std::string& path) {
    png_image image{};
    // libpng checks the version, so it is set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Set after the header is read and before the size is computed, which depends on it; libpng
    // converts the pixels to this format.
    image.format = PNG_FORMAT_RGB;
    Png_Image read;
    read.width = static_cast<int>(image.width);
    read.height = static_cast<int>(image.height);
    read.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, as channel() expects.
    if (!png_image_finish_read(&image, nullptr, read.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return read;
}

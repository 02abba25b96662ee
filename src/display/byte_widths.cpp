/*
 * Guesses how many bytes of text fit a width by adding up single-byte widths, kept in a table that
 * a new font size empties.
 */
#include "display/byte_widths.h"

#include <algorithm>

#include "inkview.h"

std::size_t Byte_Widths::fitting(const std::string& text, std::size_t pos, int avail,
                                 int font_size) {
    if (font_size != measured_size) {
        widths.fill(-1);
        measured_size = font_size;
    }
    long long total = 0;
    std::size_t end = pos;
    for (; end < text.size(); ++end) {
        total += width_of(static_cast<unsigned char>(text[end]));
        if (total > avail) break;
    }
    return end - pos;
}

int Byte_Widths::width_of(unsigned char byte) {
    int& width = widths[byte];
    if (width < 0) {
        const char single[2] = {static_cast<char>(byte), '\0'};
        // A negative result would read as not yet measured and be asked for again at each use.
        width = std::max(0, StringWidth(single));
    }
    return width;
}

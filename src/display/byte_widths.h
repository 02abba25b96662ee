// Widths of single bytes in the selected font, each measured once, from which
// the wrapping guesses how many bytes fit a row before it measures them.
#pragma once

#include <array>
#include <cstddef>
#include <string>

class Byte_Widths {
public:
    // The bytes of text from pos whose widths add up to no more than avail,
    // in the font selected at font_size; what was measured at another size
    // is forgotten. Only a guess: a font may kern, or draw several bytes as
    // one glyph.
    std::size_t fitting(const std::string& text, std::size_t pos, int avail, int font_size);

private:
    int width_of(unsigned char byte);

    int measured_size = -1;
    std::array<int, 256> widths{};  // -1 until measured
};

/*
 * Turns a byte string into a list of numbers without rejecting input. Well-formed multi-byte
 * sequences become one code point; ASCII and bytes that fit no sequence pass through by value. A
 * null pointer gives an empty list.
 */
#include "utf8.h"

#include <cstring>

namespace sim {

namespace {

// The length of the well-formed UTF-8 sequence at text, or 0 when there is none.
int sequence_length(const unsigned char* text, size_t left, uint32_t& code_point) {
    const unsigned char lead = text[0];
    int length = 0;
    uint32_t minimum = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code_point = lead & 0x1f;
        minimum = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code_point = lead & 0x0f;
        minimum = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code_point = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (left < static_cast<size_t>(length)) return 0;
    for (int i = 1; i < length; ++i) {
        if ((text[i] & 0xc0) != 0x80) return 0;
        code_point = (code_point << 6) | (text[i] & 0x3f);
    }
    // Catches what the byte tests let through: E0 80 80 has a valid lead and tails but yields 0,
    // below the 0x800 that three bytes must at least encode.
    if (code_point < minimum || code_point > 0x10ffff) return 0;
    if (code_point >= 0xd800 && code_point <= 0xdfff) return 0;
    return length;
}

}  // namespace

std::vector<uint32_t> decode_text(const char* text) {
    std::vector<uint32_t> units;
    if (!text) return units;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t size = std::strlen(text);
    size_t i = 0;
    while (i < size) {
        uint32_t code_point = 0;
        const int length = bytes[i] < 0x80 ? 0 : sequence_length(bytes + i, size - i, code_point);
        // Only one byte is consumed, so decoding resumes right after a stray one: E9 alone gives
        // 0xe9, the same unit as the pair C3 A9.
        if (length == 0) {
            units.push_back(bytes[i]);
            ++i;
        } else {
            units.push_back(code_point);
            i += static_cast<size_t>(length);
        }
    }
    return units;
}

}  // namespace sim

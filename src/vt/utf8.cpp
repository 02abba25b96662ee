/*
 * Encodes a code point in as many bytes as its value needs, one to four, and lets append_utf8 add
 * them to a string.
 */
#include "vt/utf8.h"

char* put_utf8(char* out, uint32_t code_point) {
    // 0x20ac, for one, becomes e2 82 ac.
    if (code_point < 0x80) {
        *out++ = static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        *out++ = static_cast<char>(0xc0 | (code_point >> 6));
        *out++ = static_cast<char>(0x80 | (code_point & 0x3f));
    } else if (code_point < 0x10000) {
        *out++ = static_cast<char>(0xe0 | (code_point >> 12));
        *out++ = static_cast<char>(0x80 | ((code_point >> 6) & 0x3f));
        *out++ = static_cast<char>(0x80 | (code_point & 0x3f));
    } else if (code_point < 0x110000) {
        *out++ = static_cast<char>(0xf0 | (code_point >> 18));
        *out++ = static_cast<char>(0x80 | ((code_point >> 12) & 0x3f));
        *out++ = static_cast<char>(0x80 | ((code_point >> 6) & 0x3f));
        *out++ = static_cast<char>(0x80 | (code_point & 0x3f));
    }
    // A code point from 0x110000 up matches no branch, so `out` comes back unmoved and append_utf8
    // adds nothing.
    return out;
}

void append_utf8(std::string& out, uint32_t code_point) {
    char bytes[4];
    out.append(bytes, static_cast<size_t>(put_utf8(bytes, code_point) - bytes));
}

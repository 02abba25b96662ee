#include "vt/utf8_mender.h"

#include <cstddef>

namespace {

const char replacement[] = "\xef\xbf\xbd";

// The length of the sequence this byte leads, 0 when it leads none.
size_t sequence_length(unsigned char lead) {
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

// Whether byte `at` of a sequence led by `lead` may be this one: the second
// byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
bool continues(unsigned char lead, size_t at, unsigned char byte) {
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (at == 1) {
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    }
    return byte >= low && byte <= high;
}

}  // namespace

std::string Utf8_Mender::mend(const std::string& bytes) {
    std::string out;
    mend(bytes, out);
    return out;
}

void Utf8_Mender::mend(const std::string& bytes, std::string& out) {
    const std::string joined = held.empty() ? std::string() : held + bytes;
    const std::string& in = held.empty() ? bytes : joined;
    held.clear();
    out.reserve(out.size() + in.size());
    size_t i = 0;
    while (i < in.size()) {
        const unsigned char lead = static_cast<unsigned char>(in[i]);
        if (lead < 0x80) {
            size_t end = i + 1;  // ASCII, in one piece
            while (end < in.size() && static_cast<unsigned char>(in[end]) < 0x80) ++end;
            out.append(in, i, end - i);
            i = end;
            continue;
        }
        const size_t length = sequence_length(lead);
        size_t n = 1;
        while (n < length && i + n < in.size() &&
               continues(lead, n, static_cast<unsigned char>(in[i + n]))) {
            ++n;
        }
        if (length != 0 && n == length) {
            out.append(in, i, n);
        } else if (length != 0 && i + n == in.size()) {
            held = in.substr(i);
        } else {
            out += replacement;  // one for the longest start of a sequence that broke off
        }
        i += n;
    }
}

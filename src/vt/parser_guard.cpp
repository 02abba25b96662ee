#include "vt/parser_guard.h"

#include <algorithm>

namespace {

constexpr unsigned char esc = 0x1b;
constexpr unsigned char bel = 0x07;

bool is_digit(unsigned char byte) {
    return byte >= '0' && byte <= '9';
}

bool is_intermediate(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x2f;
}

bool is_final(unsigned char byte) {
    return byte >= 0x40 && byte <= 0x7e;
}

// Text and controls that leave the parser's state as it is: all but ESC,
// CAN and SUB, and BEL in a string, which ends it.
bool is_plain(unsigned char byte) {
    return byte >= 0x20 && byte != 0x7f;
}

// A C1 control character in UTF-8 (U+0080 to U+009F): libvterm prints it as
// a character one column wide to the left, which takes the cursor off the grid.
bool is_c1_at(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) == 0xc2 && at + 1 < bytes.size() &&
           static_cast<unsigned char>(bytes[at + 1]) <= 0x9f;
}

const char replacement[] = "\xef\xbf\xbd";

}  // namespace

void Parser_Guard::start(State next) {
    state = next;
    separators = 0;
    cut = false;
    number = 0;
    digits = false;
}

void Parser_Guard::hold_digit(char digit) {
    number = std::min(number * 10 + (digit - '0'), max_number);
    digits = true;
}

void Parser_Guard::release_number(std::string& out) {
    if (digits && !cut) out += std::to_string(number);
    number = 0;
    digits = false;
}

void Parser_Guard::pass(const std::string& bytes, std::string& out) {
    out.reserve(out.size() + bytes.size());
    const size_t size = bytes.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (state == State::normal && !escape && is_plain(byte)) {
            if (is_c1_at(bytes, i)) {
                out += replacement;
                i += 2;
                continue;
            }
            // Text, in one piece up to the next control.
            size_t end = i + 1;
            while (end < size && is_plain(static_cast<unsigned char>(bytes[end])) &&
                   !is_c1_at(bytes, end)) {
                ++end;
            }
            out.append(bytes, i, end - i);
            i = end;
            continue;
        }
        ++i;
        if ((byte < 0x20 || byte == 0x7f) && escape && in_string() && byte != esc && byte != 0x18 &&
            byte != 0x1a && byte != bel) {
            // NOTE: a control between an ESC and the byte after it, inside a
            // string, ends the string's piece before it; last in a write, that
            // piece is one byte shorter than nothing, and libvterm reads past it.
            continue;
        }
        if (byte == 0x00 || byte == 0x7f) {
            out += static_cast<char>(byte);  // ignored by the parser in every state
        } else if (byte == 0x18 || byte == 0x1a) {
            release_number(out);
            out += static_cast<char>(byte);
            escape = false;
            start(State::normal);
        } else if (byte == esc) {
            release_number(out);
            out += static_cast<char>(byte);
            escape = true;
            escape_intermediates = false;
            if (!in_string()) start(State::normal);
        } else if (byte < 0x20 && !(byte == bel && in_string())) {
            // Carried out where it stands; a number around it stays one number.
            out += static_cast<char>(byte);
        } else if (escape) {
            after_escape(byte, out);
        } else {
            in_state(byte, out);
        }
    }
}

// The byte after ESC: the 7-bit form of a C1 control, or the end of a string,
// or part of an escape sequence.
void Parser_Guard::after_escape(unsigned char byte, std::string& out) {
    if (!escape_intermediates && byte >= 0x40 && byte < 0x60 && (!in_string() || byte == '\\')) {
        out += static_cast<char>(byte);
        escape = false;
        switch (byte) {
            case '[':
                start(State::csi_leader);
                break;
            case ']':
                start(State::osc_command);
                break;
            case 'P':
                start(State::dcs_command);
                break;
            case 'X':
            case '^':
            case '_':
                start(State::string);
                break;
            default:
                start(State::normal);  // ST, or a C1 control carried out at once
                break;
        }
        return;
    }
    if (state != State::normal) start(State::normal);
    out += static_cast<char>(byte);
    if (is_intermediate(byte)) {
        escape_intermediates = true;
    } else if (byte >= 0x30 && byte < 0x7f) {
        escape = false;
    }
}

void Parser_Guard::in_state(unsigned char byte, std::string& out) {
    switch (state) {
        case State::csi_leader:
            if (byte >= 0x3c && byte <= 0x3f) {
                out += static_cast<char>(byte);
                return;
            }
            state = State::csi_parameters;
            // fallthrough
        case State::csi_parameters:
            if (is_digit(byte)) {
                if (!cut) hold_digit(static_cast<char>(byte));
                return;
            }
            if (byte == ';' || byte == ':') {
                release_number(out);
                if (separators + 1 < max_parameters) {
                    ++separators;
                    out += static_cast<char>(byte);
                } else {
                    cut = true;
                }
                return;
            }
            release_number(out);
            state = State::csi_intermediates;
            // fallthrough
        case State::csi_intermediates:
            out += static_cast<char>(byte);
            if (!is_intermediate(byte))
                start(State::normal);  // the final byte, or a broken sequence
            return;
        case State::dcs_command:
            out += static_cast<char>(byte);
            if (is_final(byte)) start(State::device_control_string);
            return;
        case State::device_control_string:
            out += byte < 0x80 ? static_cast<char>(byte) : '?';
            if (byte == bel) start(State::normal);
            return;
        case State::osc_command:
            if (is_digit(byte)) {
                hold_digit(static_cast<char>(byte));
                return;
            }
            release_number(out);
            state = State::string;
            if (byte == ';') {
                out += static_cast<char>(byte);
                return;
            }
            // fallthrough
        case State::string:
            out += static_cast<char>(byte);
            if (byte == bel) start(State::normal);
            return;
        case State::normal:
            out += static_cast<char>(byte);
            return;
    }
}

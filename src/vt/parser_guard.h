// Keeps from libvterm's parser what it cannot take: a control sequence with
// more parameters than its 16 slots (it writes past them) keeps its first 16,
// a number too large for its arithmetic is capped, a device control
// string's bytes past ASCII (which it shifts as negative numbers) become '?',
// a C1 control character written as text (U+0080 to U+009F, which it prints
// one column to the left) becomes U+FFFD, and a control right after an ESC
// inside a string is dropped.
// It follows the parser's states byte by byte, so a sequence split between
// two writes is guarded too.
#pragma once

#include <string>

class Parser_Guard {
public:
    static constexpr int max_parameters = 16;
    // Far beyond any count, row, column or colour a screen has, and small
    // enough that no sum inside libvterm overflows.
    static constexpr long max_number = 65535;

    // Appends to `out` what of `bytes` may reach the parser.
    void pass(const std::string& bytes, std::string& out);

private:
    enum class State {
        normal,
        csi_leader,
        csi_parameters,
        csi_intermediates,
        dcs_command,
        osc_command,
        string,
        device_control_string
    };

    bool in_string() const {
        return state == State::string || state == State::osc_command ||
               state == State::device_control_string;
    }
    void start(State next);
    void hold_digit(char digit);
    void release_number(std::string& out);
    void after_escape(unsigned char byte, std::string& out);
    void in_state(unsigned char byte, std::string& out);

    State state = State::normal;
    bool escape = false;                // an ESC came, its sequence is not done
    bool escape_intermediates = false;  // bytes 0x20-0x2f followed the ESC
    int separators = 0;                 // of the parameters of this control sequence
    bool cut = false;                   // the parameters past the last slot are dropped
    long number = 0;                    // the digits of the parameter not yet passed
    bool digits = false;
};

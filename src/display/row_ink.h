// Where a row of text puts ink: the runs of its characters that are not
// blanks, as spans of pixels from the row's left edge, in the current font.
// Only there can a row drawn anew differ from the one it replaces.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct Ink_Span {
    int left;
    int right;  // one past the last pixel

    bool operator==(const Ink_Span& other) const {
        return left == other.left && right == other.right;
    }
};

// Bytes from `from` up to `to`.
struct Byte_Range {
    std::size_t from;
    std::size_t to;
};

// Where two rows' texts differ, in each: after the start they share, and
// before the end they share where that end stands at the same place in both.
struct Differing_Bytes {
    Byte_Range now;
    Byte_Range was;
};
Differing_Bytes differing_bytes(const std::string& now, const std::string& was);

// The runs of text within the range, those apart by fewer than `gap`
// blanks taken as one.
std::vector<Ink_Span> ink_spans(const std::string& text, Byte_Range range, std::size_t gap);

// The spans of both, in order, those that overlap or touch made one.
std::vector<Ink_Span> joined_spans(std::vector<Ink_Span> a, const std::vector<Ink_Span>& b);

/*
 * Narrows a change between two versions of a row to the pixels it touches. Two texts are compared
 * byte by byte, a byte range is turned into the spans its non-blank runs take up, and two lists of
 * spans are merged into one. Pixel positions are widths of the text before them in the font set at
 * the time of the call.
 */
#include "display/row_ink.h"

#include <algorithm>

#include "inkview.h"

namespace {

int width_of(const std::string& text, std::size_t bytes) {
    return StringWidth(text.substr(0, bytes).c_str());
}

bool continues_a_character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

Differing_Bytes differing_bytes(const std::string& now, const std::string& was) {
    std::size_t start = 0;
    while (start < now.size() && start < was.size() && now[start] == was[start]) ++start;
    while (start > 0 && start < now.size() && continues_a_character(now[start])) --start;
    std::size_t end = 0;
    // The limits keep the shared end from overlapping the shared start: "aa" against "aaa" gives
    // start 2 and end 0, so the ranges are 2..2 and 2..3.
    while (end < now.size() - start && end < was.size() - start &&
           now[now.size() - 1 - end] == was[was.size() - 1 - end]) {
        ++end;
    }
    while (end > 0 && continues_a_character(now[now.size() - end])) --end;
    Differing_Bytes differing{{start, now.size()}, {start, was.size()}};
    // Equal bytes at the end look the same only if what precedes them is equally wide; otherwise
    // they have moved, and both ranges run to the end of their texts.
    if (end > 0 && width_of(now, now.size() - end) == width_of(was, was.size() - end)) {
        differing.now.to -= end;
        differing.was.to -= end;
    }
    return differing;
}

// With gap 2, "ab cd   ef" gives two spans, bytes 0..5 and 8..10: one blank is bridged, three are
// not.
std::vector<Ink_Span> ink_spans(const std::string& text, Byte_Range range, std::size_t gap) {
    std::vector<Ink_Span> spans;
    const std::size_t to = std::min(range.to, text.size());
    std::size_t at = text.find_first_not_of(' ', range.from);
    while (at != std::string::npos && at < to) {
        std::size_t end = text.find(' ', at);
        // Blanks fewer than the gap stay inside the run.
        while (end != std::string::npos && end < to) {
            const std::size_t next = text.find_first_not_of(' ', end);
            if (next == std::string::npos || next >= to || next - end >= gap) break;
            end = text.find(' ', next);
        }
        if (end == std::string::npos || end > to) end = to;
        spans.push_back(Ink_Span{width_of(text, at), width_of(text, end)});
        at = text.find_first_not_of(' ', end);
    }
    return spans;
}

std::vector<Ink_Span> joined_spans(std::vector<Ink_Span> a, const std::vector<Ink_Span>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end(),
              [](const Ink_Span& x, const Ink_Span& y) { return x.left < y.left; });
    std::vector<Ink_Span> joined;
    for (const Ink_Span& span : a) {
        // Sorted by left edge, a span can only meet the last one joined. The larger right edge is
        // kept because a span may lie wholly inside it: 0..30 and 5..10 stay 0..30.
        if (!joined.empty() && span.left <= joined.back().right) {
            joined.back().right = std::max(joined.back().right, span.right);
        } else {
            joined.push_back(span);
        }
    }
    return joined;
}

#include "display/row_ink.h"

#include <algorithm>

#include "inkview.h"

namespace {

int width_of(const std::string& text, std::size_t bytes) {
    return StringWidth(text.substr(0, bytes).c_str());
}

}  // namespace

std::vector<Ink_Span> ink_spans(const std::string& text, std::size_t from, std::size_t gap) {
    std::vector<Ink_Span> spans;
    std::size_t at = text.find_first_not_of(' ', from);
    while (at != std::string::npos) {
        std::size_t end = text.find(' ', at);
        // Blanks fewer than the gap stay inside the run.
        while (end != std::string::npos) {
            const std::size_t next = text.find_first_not_of(' ', end);
            if (next == std::string::npos || next - end >= gap) break;
            end = text.find(' ', next);
        }
        if (end == std::string::npos) end = text.size();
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
        if (!joined.empty() && span.left <= joined.back().right) {
            joined.back().right = std::max(joined.back().right, span.right);
        } else {
            joined.push_back(span);
        }
    }
    return joined;
}

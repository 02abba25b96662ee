#include "display/line.h"

#include <algorithm>

#include "display/lines.h"
#include "inkview.h"

namespace {

// One buffer for every row drawn, so that drawing allocates only to grow it.
std::string& row_buffer() {
    static std::string row;
    return row;
}

}  // namespace

Line::Line(const std::string& raw_text, const Lines* owner) : height(0), owner(owner) {
    store_detabbed(raw_text);
}

void Line::store_detabbed(const std::string& raw_text) {
    text.clear();
    append_detabbed(raw_text);
    recalc();
}

void Line::append_detabbed(const std::string& raw_text) {
    const std::size_t tab_width = static_cast<std::size_t>(owner->tab_width);
    text.reserve(text.size() + raw_text.size());
    std::size_t start = 0;
    for (std::size_t tab = raw_text.find('\t'); tab != std::string::npos;
         tab = raw_text.find('\t', start)) {
        text.append(raw_text, start, tab - start);
        text.append(tab_width - text.size() % tab_width, ' ');
        start = tab + 1;
    }
    text.append(raw_text, start, std::string::npos);
}

// Only the last segment of a wrapped line can change: every segment before
// it is already the longest prefix that fits, whatever follows it.
void Line::append(const std::string& raw_text) {
    append_detabbed(raw_text);
    if (break_pos.size() < 2) {
        recalc();
        return;
    }
    break_pos.pop_back();
    wrap_from(break_pos.back());
    height = static_cast<int>(break_pos.size()) * owner->row_height();
}

void Line::recalc() {
    recalc_break_pos();
    height = static_cast<int>(break_pos.size()) * owner->row_height();
}

void Line::recalc_break_pos() {
    break_pos.clear();
    const int full = measure(0, text.size());
    if (full <= owner->width || text.empty()) {
        break_pos.push_back(static_cast<unsigned int>(text.size()));
        return;
    }
    wrap_from(0);
}

void Line::wrap_from(std::size_t pos) {
    const int avail = owner->width - owner->mark_width;
    const std::size_t len = text.size();
    while (pos < len) {
        // Not even one byte fits: it gets a row of its own all the same.
        pos += std::max<std::size_t>(fit_prefix(pos, avail), 1);
        break_pos.push_back(static_cast<unsigned int>(pos));
    }
}

std::size_t Line::fit_prefix(std::size_t pos, int avail) {
    const std::size_t rest = text.size() - pos;
    std::size_t fits = 0;             // the longest prefix known to fit; none when nothing does
    std::size_t too_long = rest + 1;  // the shortest prefix known not to fit
    // The empty prefix is not worth a measurement: no result is shorter.
    std::size_t guess =
        std::max<std::size_t>(owner->byte_widths().fitting(text, pos, avail, owner->font_size), 1);
    for (;;) {
        const int w = measure(pos, guess);
        if (w > avail) {
            too_long = guess;
        } else {
            fits = guess;
            if (w == avail || guess == rest) break;
        }
        if (too_long <= fits + 1) break;
        guess = w > avail ? guess - 1 : guess + 1;
    }
    return fits;
}

int Line::measure(std::size_t pos, std::size_t count) {
    const std::size_t end = pos + std::min(count, text.size() - pos);
    if (end == text.size()) return StringWidth(text.c_str() + pos);
    const char kept = text[end];
    text[end] = '\0';
    const int width = StringWidth(text.c_str() + pos);
    text[end] = kept;
    return width;
}

// Rows far enough above or below the screen that nothing of their glyphs or
// marks can show are skipped, so a long line costs only its visible rows.
void Line::redraw(int y, std::vector<Text_Row>* drawn) const {
    const int row = owner->row_height();
    const int mark = owner->mark_width - 2;
    const int mark_x = owner->x_margin + owner->width - mark;
    const int reach = 2 * std::max(row, owner->font_size) + mark;
    const long long rows = static_cast<long long>(break_pos.size());
    const long long first = std::max(0LL, (-static_cast<long long>(y) - reach) / row);
    const long long past_screen = (static_cast<long long>(ScreenHeight()) + reach - y) / row + 1;
    const long long last = std::min(rows, past_screen);
    std::string& segment = row_buffer();
    for (long long i = first; i < last; ++i) {
        const std::size_t index = static_cast<std::size_t>(i);
        const std::size_t start = index == 0 ? 0 : break_pos[index - 1];
        segment.assign(text, start, break_pos[index] - start);
        const int top = y + static_cast<int>(i) * row;
        DrawString(owner->x_margin, top, segment.c_str());
        if (i + 1 < rows) FillArea(mark_x, top + (row + mark) / 2, mark, mark, BLACK);
        if (drawn) drawn->push_back(Text_Row{top, segment, i + 1 < rows});
    }
}

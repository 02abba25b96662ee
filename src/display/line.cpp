#include "display/line.h"

#include <algorithm>

#include "display/lines.h"
#include "inkview.h"

namespace {

int measure(const std::string& text, std::size_t pos, std::size_t count) {
    return StringWidth(text.substr(pos, count).c_str());
}

// The bytes of `count` expected to fit `avail` when the whole rest is
// `remaining` pixels wide: the ratio of the widths first, then the product.
std::size_t estimate_fit(int avail, int remaining, std::size_t count) {
    if (remaining <= 0) return count;  // nothing of width left: all of it fits
    const double estimate = (static_cast<double>(avail) / remaining) * static_cast<double>(count);
    if (!(estimate > 0)) return 0;
    if (estimate >= static_cast<double>(count)) return count;
    return static_cast<std::size_t>(estimate);
}

}  // namespace

Line::Line(const std::string& raw_text, const Lines* owner) : height(0), owner(owner) {
    store_detabbed(raw_text);
}

void Line::store_detabbed(const std::string& raw_text) {
    const std::size_t tab_width = static_cast<std::size_t>(owner->tab_width);
    std::string expanded;
    expanded.reserve(raw_text.size());
    std::size_t start = 0;
    for (std::size_t tab = raw_text.find('\t'); tab != std::string::npos;
         tab = raw_text.find('\t', start)) {
        expanded.append(raw_text, start, tab - start);
        expanded.append(tab_width - expanded.size() % tab_width, ' ');
        start = tab + 1;
    }
    expanded.append(raw_text, start, std::string::npos);
    text = std::move(expanded);
    recalc();
}

void Line::append(const std::string& raw_text) {
    store_detabbed(text + raw_text);
}

void Line::recalc() {
    recalc_break_pos();
    height = static_cast<int>(break_pos.size()) * owner->row_height();
}

void Line::recalc_break_pos() {
    break_pos.clear();
    const std::size_t len = text.size();
    const int full = StringWidth(text.c_str());
    if (full <= owner->width || len == 0) {
        break_pos.push_back(static_cast<unsigned int>(len));
        return;
    }
    const int avail = owner->width - owner->mark_width;
    int remaining = full;
    std::size_t pos = 0;
    while (pos < len) {
        std::size_t n = 0;
        int segment_width = fit_prefix(pos, avail, remaining, n);
        if (n == 0) {
            // Not even one byte fits: it gets a row of its own all the same.
            n = 1;
            segment_width = measure(text, pos, 1);
        }
        pos += n;
        break_pos.push_back(static_cast<unsigned int>(pos));
        remaining -= segment_width;
    }
}

int Line::fit_prefix(std::size_t pos, int avail, int remaining, std::size_t& n) const {
    const std::size_t rest = text.size() - pos;
    n = estimate_fit(avail, remaining, rest);
    bool may_grow = true;
    for (;;) {
        const int w = measure(text, pos, n);
        if (w > avail) {
            if (n == 0) return w;
            --n;
            may_grow = false;
        } else if (w == avail || n >= rest || !may_grow) {
            return w;
        } else {
            ++n;
        }
    }
}

void Line::redraw(int y) const {
    const int row = owner->row_height();
    const int mark = owner->mark_width - 2;
    const int mark_x = owner->x_margin + owner->width - mark;
    std::size_t start = 0;
    for (std::size_t i = 0; i < break_pos.size(); ++i) {
        const std::size_t end = break_pos[i];
        DrawString(owner->x_margin, y, text.substr(start, end - start).c_str());
        if (i + 1 < break_pos.size()) FillArea(mark_x, y + (row + mark) / 2, mark, mark, BLACK);
        start = end;
        y += row;
    }
}

#include "display/lines.h"

#include <algorithm>

#include "config/utils.h"
#include "inkview.h"

int Lines::row_height() const {
    return std::max(1, font_size + line_spacing);
}

void Lines::add(const std::string& chunk) {
    const std::vector<std::string> parts = Utils::split_string(chunk, "\n");
    const std::size_t limit = static_cast<std::size_t>(max_lines);
    const bool continues_open_line = last_line_open && !text_lines.empty();
    const std::size_t first_new = continues_open_line ? 1 : 0;
    const std::size_t new_count = parts.size() - first_new;

    // Only the parts that make new lines count against the bound, so the open
    // line keeps its bytes when it is continued by a chunk of max_lines parts.
    if (new_count >= limit) {
        text_lines.clear();
        for (std::size_t i = parts.size() - limit; i < parts.size(); ++i) {
            text_lines.emplace_back(parts[i], this);
        }
    } else {
        if (continues_open_line) text_lines.back().append(parts.front());
        if (new_count > 0) {
            const std::size_t total = text_lines.size() + new_count;
            if (total > limit) {
                text_lines.erase(text_lines.begin(),
                                 text_lines.begin() + static_cast<std::ptrdiff_t>(total - limit));
            }
            for (std::size_t i = first_new; i < parts.size(); ++i) {
                text_lines.emplace_back(parts[i], this);
            }
        }
    }
    last_line_open = chunk.empty() || chunk.back() != '\n';
    recalc_height();
}

void Lines::shift(int delta) {
    if (total_height <= height) return;
    const long long wanted = static_cast<long long>(scroll_offset) - delta;
    const long long highest = static_cast<long long>(total_height) - height;
    scroll_offset = static_cast<int>(std::min(std::max(wanted, 0LL), highest));
}

void Lines::recalc() {
    for (Line& line : text_lines) line.recalc();
    recalc_height();
}

void Lines::recalc_height() {
    total_height = 0;
    for (const Line& line : text_lines) total_height += line.height;
    scroll_offset = total_height > height ? total_height - height : 0;
}

void Lines::change_font_size(int size) {
    font_size = size;
    recalc();
}

void Lines::screen_dimensions_changed() {
    width = ScreenWidth() - 2 * x_margin;
    height = ScreenHeight() - 2 * y_margin;
    recalc();
}

void Lines::redraw() const {
    int y = -scroll_offset;
    std::size_t i = 0;
    while (i < text_lines.size() && y + text_lines[i].height < 0) {
        y += text_lines[i].height;
        ++i;
    }
    for (; i < text_lines.size() && y < height; ++i) {
        text_lines[i].redraw(y + y_margin);
        y += text_lines[i].height;
    }
}

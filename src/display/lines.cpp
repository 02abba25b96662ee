#include "display/lines.h"

#include <algorithm>

#include "inkview.h"

namespace {

// The bytes a line takes before what follows goes on in a new line, as in the
// emulated screen's scrollback: output without a line feed cannot grow one
// line without a bound.
constexpr std::size_t max_line_bytes = 16384;

// Whether some part of chunk would take a line past the bound; open_length
// is what the open line holds already.
bool passes_the_bound(const std::string& chunk, std::size_t open_length) {
    std::size_t length = open_length;
    for (std::size_t start = 0;;) {
        const std::size_t feed = chunk.find('\n', start);
        const std::size_t end = feed == std::string::npos ? chunk.size() : feed;
        if (length + (end - start) > max_line_bytes) return true;
        if (feed == std::string::npos) return false;
        start = feed + 1;
        length = 0;
    }
}

// The chunk with a line feed put in wherever a line reaches the bound and
// more follows.
std::string with_bounded_lines(const std::string& chunk, std::size_t open_length) {
    std::string bounded;
    bounded.reserve(chunk.size() + chunk.size() / max_line_bytes + 1);
    std::size_t length = open_length;
    for (char byte : chunk) {
        if (byte != '\n' && length >= max_line_bytes) {
            bounded += '\n';
            length = 0;
        }
        bounded += byte;
        length = byte == '\n' ? 0 : length + 1;
    }
    return bounded;
}

// The number of parts a chunk splits into at its line feeds: a line feed
// ends a part, and bytes after the last one make one more; never fewer than one.
std::size_t count_parts(const std::string& chunk) {
    const std::size_t feeds =
        static_cast<std::size_t>(std::count(chunk.begin(), chunk.end(), '\n'));
    return chunk.empty() || chunk.back() != '\n' ? feeds + 1 : feeds;
}

// The end of the part that starts at start: its line feed, or the chunk's end.
std::size_t part_end(const std::string& chunk, std::size_t start) {
    const std::size_t feed = chunk.find('\n', start);
    return feed == std::string::npos ? chunk.size() : feed;
}

}  // namespace

int Lines::row_height() const {
    return std::max(1, font_size + line_spacing);
}

void Lines::add(const std::string& text) {
    const std::size_t open_length =
        last_line_open && !text_lines.empty() ? text_lines.back().text.size() : 0;
    std::string bounded;
    if (passes_the_bound(text, open_length)) bounded = with_bounded_lines(text, open_length);
    const std::string& chunk = bounded.empty() ? text : bounded;
    const std::size_t limit = static_cast<std::size_t>(max_lines);
    const std::size_t parts = count_parts(chunk);
    const bool continues_open_line = last_line_open && !text_lines.empty();
    const std::size_t new_count = parts - (continues_open_line ? 1 : 0);
    std::size_t start = 0;

    // Only the parts that make new lines count against the bound, so the open
    // line keeps its bytes when it is continued by a chunk of max_lines parts.
    if (new_count >= limit) {
        for (std::size_t skipped = parts - limit; skipped > 0; --skipped) {
            start = part_end(chunk, start) + 1;
        }
        drop_oldest(text_lines.size());
        add_parts(chunk, start, limit);
    } else {
        if (continues_open_line) {
            const std::size_t end = part_end(chunk, 0);
            Line& open_line = text_lines.back();
            total_height -= open_line.height;
            open_line.append(chunk.substr(0, end));
            total_height += open_line.height;
            start = end + 1;
        }
        if (new_count > 0) {
            const std::size_t total = text_lines.size() + new_count;
            if (total > limit) drop_oldest(total - limit);
            add_parts(chunk, start, new_count);
        }
    }
    last_line_open = chunk.empty() || chunk.back() != '\n';
    scroll_to_newest();
}

void Lines::drop_oldest(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        total_height -= text_lines.front().height;
        text_lines.pop_front();
    }
}

void Lines::add_parts(const std::string& chunk, std::size_t start, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = part_end(chunk, start);
        text_lines.emplace_back(chunk.substr(start, end - start), this);
        total_height += text_lines.back().height;
        start = end + 1;
    }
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
    scroll_to_newest();
}

void Lines::scroll_to_newest() {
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

void Lines::redraw(std::vector<Text_Row>* drawn) const {
    int y = 0;
    for (std::size_t i = first_visible(y); i < text_lines.size() && y < height; ++i) {
        text_lines[i].redraw(y + y_margin, drawn);
        y += text_lines[i].height;
    }
}

// The first line whose bottom is at or below the top edge. It is sought from
// whichever end of the scrollback is nearer the view, so that the newest
// screen costs its own lines only, however many the scrollback holds.
std::size_t Lines::first_visible(int& y) const {
    if (scroll_offset <= total_height - scroll_offset) {
        y = -scroll_offset;
        std::size_t i = 0;
        while (i < text_lines.size() && y + text_lines[i].height < 0) y += text_lines[i++].height;
        return i;
    }
    std::size_t first = text_lines.size();
    y = total_height - scroll_offset;  // the bottom of the line before first
    while (first > 0 && y >= 0) y -= text_lines[--first].height;
    return first;
}

// The scrollback fed arbitrary chunks at arbitrary widths, fonts and sizes:
// after every step each stored line must hold its bytes with tabs expanded,
// and break where a plain model breaks it: the longest prefix that fits,
// measured byte by byte with the built-in fonts' published widths.
//
// Input: seven bytes of settings, then steps separated by zero bytes. A step
// of \x01 and one more byte changes the font size; any other step is output.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/lines.h"
#include "inkview.h"
#include "sim.h"

namespace {

// Must equal the mark_width that Lines uses, which this fuzzer does not set; otherwise the
// expected breaks shift.
constexpr int mark_width = 10;

// Keeps the lines raw, with tabs unexpanded, and works out text and breaks anew at each check. A
// font change therefore needs only new sizes here, while Lines has to re-wrap what it stored.
struct Model {
    bool proportional = false;
    int font_size = 6;
    int width = 0;
    int tab_width = 4;
    int row_height = 6;
    size_t max_lines = 1;
    std::vector<std::string> raw_lines;
    // True when the last chunk did not end in a line feed, so the next one continues the last
    // line.
    bool open = false;

    // Integer division rounds down: at size 24 a fixed-width byte is 14 pixels; in the
    // proportional font 'i' is 6, 'm' is 21 and 'a' is 12.
    int byte_width(unsigned char c) const {
        if (!proportional) return font_size * 3 / 5;
        if (std::string("il.,:;!|' ").find(static_cast<char>(c)) != std::string::npos) {
            return font_size / 4;
        }
        if (std::string("mwMW@").find(static_cast<char>(c)) != std::string::npos) {
            return font_size * 9 / 10;
        }
        return font_size / 2;
    }

    // Splits the chunk at line feeds, joins the first part to an open line, then drops the oldest
    // lines over the bound. "a\nb" followed by "c\n" gives the lines "a" and "bc", the last one
    // closed.
    void add(const std::string& chunk) {
        std::vector<std::string> parts(1);
        for (char c : chunk) {
            if (c == '\n') {
                parts.emplace_back();
            } else {
                parts.back() += c;
            }
        }
        // A final line feed ends a line without starting another, so its empty last part goes:
        // "a\n" is one line, and "\n" alone is one empty line.
        if (!chunk.empty() && chunk.back() == '\n') parts.pop_back();
        size_t first_new = 0;
        if (open && !raw_lines.empty()) {
            raw_lines.back() += parts.front();
            first_new = 1;
        }
        for (size_t i = first_new; i < parts.size(); ++i) raw_lines.push_back(parts[i]);
        if (raw_lines.size() > max_lines) {
            raw_lines.erase(raw_lines.begin(), raw_lines.end() - static_cast<long>(max_lines));
        }
        // An empty chunk also leaves the line open: after a closed line it has just added a new
        // empty one.
        open = chunk.empty() || chunk.back() != '\n';
    }

    std::string expanded(const std::string& raw) const {
        std::string text;
        for (char c : raw) {
            if (c == '\t') {
                // Tab stops count from the start of the expanded text: with a width of 4, a tab
                // after "ab" adds 2 spaces and one after "abcd" adds 4.
                text.append(tab_width - text.size() % tab_width, ' ');
            } else {
                text += c;
            }
        }
        return text;
    }

    // Returns the end offset of each row. At width 100 with 14-pixel bytes, 7 bytes take 98 and
    // stay on one row; 8 take 112, so rows have only 90 pixels, room for 6 bytes, and the ends are
    // 6 and 8.
    std::vector<unsigned> breaks(const std::string& text) const {
        int full = 0;
        for (char c : text) full += byte_width(static_cast<unsigned char>(c));
        // The whole width counts here, with no room kept for the mark. Empty text still gets one
        // row, ending at 0.
        if (full <= width || text.empty()) return {static_cast<unsigned>(text.size())};
        const int avail = width - mark_width;
        std::vector<unsigned> ends;
        size_t pos = 0;
        while (pos < text.size()) {
            size_t n = 0;
            int used = 0;
            while (pos + n < text.size() &&
                   used + byte_width(static_cast<unsigned char>(text[pos + n])) <= avail) {
                used += byte_width(static_cast<unsigned char>(text[pos + n]));
                ++n;
            }
            // When not even one byte fits, as at width 0 where avail is -10, the row takes one
            // byte anyway, or the loop would not end.
            pos += n == 0 ? 1 : n;
            ends.push_back(static_cast<unsigned>(pos));
        }
        return ends;
    }
};

// The font outlives the call and stays selected for the measuring in Lines; the previous one is
// closed first, so one is open at a time.
void select_font(const Model& model) {
    static ifont* font = nullptr;
    if (font) CloseFont(font);
    font = OpenFont(model.proportional ? "sim:prop" : "sim:mono", model.font_size, 0);
    if (!font) std::abort();
    SetFont(font, BLACK);
}

void check(const Lines& lines, const Model& model) {
    // The counts must agree before the loop uses the model's index on text_lines.
    if (lines.text_lines.size() != model.raw_lines.size()) std::abort();
    if (lines.last_line_open != model.open) std::abort();
    int total = 0;
    for (size_t i = 0; i < model.raw_lines.size(); ++i) {
        const Line& line = lines.text_lines[i];
        const std::string text = model.expanded(model.raw_lines[i]);
        if (line.text != text) std::abort();
        const std::vector<unsigned> ends = model.breaks(text);
        if (std::vector<unsigned>(line.break_pos.begin(), line.break_pos.end()) != ends) {
            std::abort();
        }
        if (line.height != static_cast<int>(ends.size()) * model.row_height) std::abort();
        total += line.height;
    }
    // Compares the stored total with a fresh sum, so an error left by trimming or re-wrapping
    // shows up.
    if (lines.total_height != total) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 7) return 0;
    // The static initializer runs once per process, so later inputs reuse the same simulator.
    static const bool simulator_ready = (sim::reset(600, 800), true);
    (void)simulator_ready;
    Model model;
    model.proportional = data[0] & 1;
    model.font_size = 6 + data[1] % 67;
    // Two bytes, low one first, give 0 to 1199, which includes widths narrower than the mark.
    model.width = (data[2] | data[3] << 8) % 1200;
    model.tab_width = 2 + data[4] % 7;
    model.max_lines = 1 + data[5] % 40;
    // From -5 to 14, so the smallest font, 6, still has a row height of 1.
    const int line_spacing = data[6] % 20 - 5;
    model.row_height = std::max(1, model.font_size + line_spacing);
    select_font(model);

    Lines lines;
    lines.width = model.width;
    lines.height = 800;
    lines.font_size = model.font_size;
    lines.line_spacing = line_spacing;
    lines.tab_width = model.tab_width;
    lines.max_lines = static_cast<int>(model.max_lines);

    const std::string steps(reinterpret_cast<const char*>(data) + 7, size - 7);
    size_t start = 0;
    for (;;) {
        // Without another zero byte the step runs to the end of the input. Seven bytes of settings
        // alone still give one empty step.
        const size_t end = std::min(steps.find('\0', start), steps.size());
        const std::string step = steps.substr(start, end - start);
        if (step.size() == 2 && step[0] == '\x01') {
            model.font_size = 6 + static_cast<unsigned char>(step[1]) % 67;
            model.row_height = std::max(1, model.font_size + line_spacing);
            // Selected before change_font_size, so that re-wrapping measures with the new font.
            select_font(model);
            lines.change_font_size(model.font_size);
        } else {
            lines.add(step);
            model.add(step);
        }
        check(lines, model);
        if (end >= steps.size()) break;
        start = end + 1;
    }
    return 0;
}

#include "display/display.h"

#include <algorithm>

#include "config/config.h"
#include "config/utils.h"

namespace {

// A redraw sends at most this many areas, each one update of the panel.
constexpr std::size_t most_areas = 4;
// A glyph may reach this far past its advance, into its neighbours.
constexpr int glyph_overhang = 2;

// The bytes two texts share at their start, ending on a character's boundary.
std::size_t shared_start(const std::string& a, const std::string& b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    while (n > 0 && n < a.size() && (static_cast<unsigned char>(a[n]) & 0xC0) == 0x80) --n;
    return n;
}

}  // namespace

Display::Display(Messenger& messenger, const Config& config) : panel(messenger, config) {
    scrollback.width = ScreenWidth() - 2 * config.x_margin;
    scrollback.height = ScreenHeight() - 2 * config.y_margin;
    scrollback.font_size = config.font_size;
    scrollback.line_spacing = config.line_spacing;
    scrollback.tab_width = config.tab_width;
    scrollback.x_margin = config.x_margin;
    scrollback.y_margin = config.y_margin;
    scrollback.max_lines = config.max_lines;
    scrollback.mark_width = 10;
    if (panel.font()) rotate(config.orientation);
}

void Display::add_text(const std::string& text) {
    panel.use_font();
    scrollback.add(text);
    panel.output_came();
}

void Display::draw_soon() {
    panel.ask_repaint();
}

void Display::flush() {
    if (panel.take_waiting_frame()) redraw();
    panel.flush_updates();
}

void Display::shift(int delta) {
    scrollback.shift(delta);
    panel.ask_repaint();
}

void Display::change_font_size(int delta) {
    if (!panel.change_font_size(delta)) return;
    everything = true;
    scrollback.change_font_size(panel.font_size());
    panel.ask_repaint();
}

void Display::rotate(int new_orientation) {
    if (!panel.rotate(new_orientation)) return;
    everything = true;
    scrollback.screen_dimensions_changed();
    panel.ask_repaint();
}

void Display::suspend_redraws(bool suspend, const irect& area) {
    // The redraw that waited for the dialog to close draws anew what it covered too.
    if (!suspend && panel.redraws_held() && panel.redraw_waiting()) {
        if (area.w > 0 && area.h > 0) {
            covered = bounding_box(covered, area);
        } else {
            everything = true;
        }
    }
    panel.hold_redraws(suspend);
}

void Display::recording_state_change(bool on) {
    panel.set_recording(on);
    redraw();
}

void Display::refresh() {
    everything = true;
    panel.refresh();
}

// Only the rows that changed go to the panel: a new line on a screen not yet
// full, the last line drawn again; a scroll changes them all, which merge
// into the whole text area.
void Display::redraw() {
    if (panel.defer_redraw()) return;
    // A repaint the platform asked for itself wants everything, greys and all.
    const bool own = panel.take_own_repaint();
    ClearScreen();
    panel.use_font();
    std::vector<Text_Row> rows;
    scrollback.redraw(&rows);
    std::vector<Update_Area> areas;
    if (own && !everything) {
        areas = changed_rows(rows);
        if (covered.w > 0 && covered.h > 0) areas.push_back(Update_Area{covered, false});
    } else {
        areas.push_back(panel.whole_screen(!own));
    }
    shown = std::move(rows);
    everything = false;
    covered = irect{};
    const long long row_area = static_cast<long long>(ScreenWidth()) * scrollback.row_height();
    areas = merged_areas(std::move(areas), row_area, most_areas);
    panel.draw_recording_mark(areas);
    panel.update(areas);
}

std::vector<Update_Area> Display::changed_rows(const std::vector<Text_Row>& now) const {
    std::vector<Update_Area> areas;
    const auto add = [&](int top, int left, int right) {
        const int y = std::max(top, 0);
        const int bottom = std::min(top + scrollback.row_height(), ScreenHeight());
        left = std::max(left, 0);
        right = std::min(right, ScreenWidth());
        if (bottom > y && right > left)
            areas.push_back(Update_Area{irect{left, y, right - left, bottom - y, 0}, false});
    };
    for (size_t i = 0; i < std::max(now.size(), shown.size()); ++i) {
        const bool drawn = i < now.size();
        const bool was_shown = i < shown.size();
        if (drawn && was_shown && now[i] == shown[i]) continue;
        if (drawn && was_shown && now[i].top == shown[i].top) {
            add(now[i].top, changed_from(now[i], shown[i]), changed_to(now[i], shown[i]));
            continue;
        }
        if (drawn) add(now[i].top, 0, ScreenWidth());
        if (was_shown) add(shown[i].top, 0, ScreenWidth());
    }
    return areas;
}

// A row drawn anew in place changes from where its text first differs.
int Display::changed_from(const Text_Row& now, const Text_Row& was) const {
    const std::size_t same = shared_start(now.text, was.text);
    return scrollback.x_margin + StringWidth(now.text.substr(0, same).c_str()) - glyph_overhang;
}

// To the end of the longer text, or to the edge where the wrap mark comes or goes.
int Display::changed_to(const Text_Row& now, const Text_Row& was) const {
    if (now.wraps != was.wraps) return ScreenWidth();
    const int longer = std::max(StringWidth(now.text.c_str()), StringWidth(was.text.c_str()));
    return scrollback.x_margin + longer + glyph_overhang;
}

// The terminal leaves the echo to the screen, and lines end in bare line feeds.
Screen::Terminal Display::terminal() const {
    return Terminal{};
}

std::string Display::command_of(const std::string& typed) {
    const std::string command = Utils::trim(typed);
    return command.empty() ? std::string() : command + "\n";
}

std::string Display::keyboard_preset(const std::string& last_command) const {
    return last_command;
}

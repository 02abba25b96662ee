#include "display/display.h"

#include <algorithm>
#include <map>

#include "config/config.h"
#include "config/utils.h"
#include "display/row_ink.h"

namespace {

// A redraw sends at most this many areas, each one update of the panel.
constexpr std::size_t most_areas = 8;
// Words this few blanks apart go out as one; a row sends at most this many
// runs, so that merging a whole screen's stays quick.
constexpr std::size_t run_gap = 3;
constexpr std::size_t most_runs_a_row = 6;
// A glyph may reach this far past its advance, into its neighbours.
constexpr int glyph_overhang = 2;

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

void Display::user_wrote(const std::string& shown) {
    if (!shown.empty()) {
        panel.use_font();
        scrollback.add(shown);
    }
    panel.user_wrote(!shown.empty());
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

// Only what changed goes to the panel: a new line on a screen not yet full,
// the end of the last line drawn again; a scroll changes the words of every
// row, which merge into a few areas.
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
    // Areas go out as one where that updates about a character's cell more.
    const long long cell_area =
        static_cast<long long>(scrollback.font_size) * scrollback.row_height();
    areas = merged_areas(std::move(areas), cell_area, most_areas);
    panel.draw_recording_mark(areas);
    panel.update(areas);
}

// Each row is compared with what the panel shows at its place: only where
// either puts ink between the text they share at the start and at the end
// goes out, and the wrap mark where it comes or goes.
std::vector<Update_Area> Display::changed_rows(const std::vector<Text_Row>& now) const {
    std::vector<Update_Area> areas;
    std::map<int, const Text_Row*> was_at;
    for (const Text_Row& row : shown) was_at[row.top] = &row;
    for (const Text_Row& row : now) {
        const auto was = was_at.find(row.top);
        const Text_Row* before = was == was_at.end() ? nullptr : was->second;
        if (before) was_at.erase(was);
        if (!before || !(row == *before)) add_row_changes(row.top, &row, before, areas);
    }
    for (const auto& gone : was_at) add_row_changes(gone.first, nullptr, gone.second, areas);
    return areas;
}

void Display::add_row_changes(int top, const Text_Row* now, const Text_Row* was,
                              std::vector<Update_Area>& areas) const {
    std::vector<Ink_Span> spans;
    if (now && was) {
        const Differing_Bytes differing = differing_bytes(now->text, was->text);
        spans = joined_spans(ink_spans(now->text, differing.now, run_gap),
                             ink_spans(was->text, differing.was, run_gap));
    } else {
        const Text_Row& row = now ? *now : *was;
        spans = ink_spans(row.text, Byte_Range{0, row.text.size()}, run_gap);
    }
    const bool now_wraps = now && now->wraps;
    const bool was_wraps = was && was->wraps;
    if (now_wraps != was_wraps) {
        const int edge = scrollback.width;
        spans = joined_spans(std::move(spans), {Ink_Span{edge - scrollback.mark_width, edge}});
    }
    const int y = std::max(top, 0);
    const int bottom = std::min(top + scrollback.row_height(), ScreenHeight());
    if (bottom <= y) return;
    std::vector<Update_Area> runs;
    for (const Ink_Span& span : spans) {
        const int left = std::max(scrollback.x_margin + span.left - glyph_overhang, 0);
        const int right =
            std::min(scrollback.x_margin + span.right + glyph_overhang, ScreenWidth());
        if (right > left)
            runs.push_back(Update_Area{irect{left, y, right - left, bottom - y, 0}, false});
    }
    for (const Update_Area& run : merged_areas(std::move(runs), 0, most_runs_a_row)) {
        areas.push_back(run);
    }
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

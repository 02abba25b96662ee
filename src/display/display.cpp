#include "display/display.h"

#include <algorithm>
#include <ostream>

#include "config/config.h"
#include "config/logger.h"
#include "core/messenger.h"

namespace {

constexpr int min_font_size = 6;
constexpr int max_font_size = 72;
constexpr int font_colour = BLACK;

bool is_orientation(int code) {
    return code >= 0 && code <= 3;
}

}  // namespace

Display::Display(Messenger& messenger, Config& config)
    : font_name(config.font_name),
      font_size(config.font_size),
      orientation(GetOrientation()),
      initial_orientation(orientation),
      screen_width(ScreenWidth()),
      font(nullptr),
      redraws_suspended(false),
      redraw_pending(false),
      recording(false) {
    scrollback.width = ScreenWidth() - 2 * config.x_margin;
    scrollback.height = ScreenHeight() - 2 * config.y_margin;
    scrollback.font_size = font_size;
    scrollback.line_spacing = config.line_spacing;
    scrollback.tab_width = config.tab_width;
    scrollback.x_margin = config.x_margin;
    scrollback.y_margin = config.y_margin;
    scrollback.max_lines = config.max_lines;
    scrollback.mark_width = 10;

    OpenScreen();
    font = OpenFont(font_name.c_str(), font_size, 1);
    if (!font) {
        config.logger.error() << "Can't open font '" << font_name << "' with size of " << font_size
                              << std::endl;
        messenger.send(message::Close{});
        return;
    }
    rotate(config.orientation);
}

Display::~Display() {
    if (orientation != initial_orientation) SetOrientation(initial_orientation);
    if (font) CloseFont(font);
}

void Display::add_text(const std::string& text) {
    SetFont(font, font_colour);
    scrollback.add(text);
    Repaint();
}

void Display::shift(int delta) {
    scrollback.shift(delta);
    Repaint();
}

void Display::change_font_size(int delta) {
    const long long wanted = static_cast<long long>(font_size) + delta;
    const long long lowest = min_font_size;
    const long long highest = max_font_size;
    const int size = static_cast<int>(std::min(std::max(wanted, lowest), highest));
    if (size == font_size) return;
    ifont* new_font = OpenFont(font_name.c_str(), size, 1);
    if (!new_font) return;
    if (font) CloseFont(font);
    font_size = size;
    font = new_font;
    SetFont(font, font_colour);
    scrollback.change_font_size(font_size);
    Repaint();
}

void Display::rotate(int new_orientation) {
    // A dialog that was cancelled may answer -1; the screen only takes 0 to 3.
    if (!is_orientation(new_orientation)) return;
    if (new_orientation == orientation) return;
    orientation = new_orientation;
    SetOrientation(orientation);
    screen_width = ScreenWidth();
    SetFont(font, font_colour);
    scrollback.screen_dimensions_changed();
    Repaint();
}

void Display::suspend_redraws(bool suspend) {
    if (suspend == redraws_suspended) return;
    redraws_suspended = suspend;
    if (!suspend && redraw_pending) {
        redraw_pending = false;
        Repaint();
    }
}

void Display::recording_state_change(bool on) {
    recording = on;
    redraw();
}

void Display::redraw() {
    if (redraws_suspended) {
        redraw_pending = true;
        return;
    }
    ClearScreen();
    SetFont(font, font_colour);
    scrollback.redraw();
    if (recording) draw_recording_mark();
    SoftUpdate();
}

// A filled triangle pointing right in the top right corner, two columns per step.
void Display::draw_recording_mark() const {
    for (int k = 0; k < 10; ++k) {
        const int x = screen_width - 30 + 2 * k;
        DrawLine(x, 10 + k, x, 30 - k, BLACK);
        DrawLine(x + 1, 10 + k, x + 1, 30 - k, BLACK);
    }
}

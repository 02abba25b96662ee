#include "display/display.h"

#include <algorithm>
#include <ostream>

#include "config/config.h"
#include "config/logger.h"
#include "core/messenger.h"
#include "vt/vt_screen.h"

namespace {

constexpr int min_font_size = 6;
constexpr int max_font_size = 72;
constexpr int font_colour = BLACK;
// The recording mark's rows, and its columns counted from the right edge.
constexpr int mark_top = 10;
constexpr int mark_bottom = 31;
constexpr int mark_width = 30;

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
      recording(false),
      refreshes(config.full_refresh),
      repaint_asked(false) {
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
    if (config.emulating()) {
        vt = std::make_unique<Vt_Screen>(messenger, config);
        vt->layout(font, font_size);
    }
    rotate(config.orientation);
}

Display::~Display() {
    if (orientation != initial_orientation) SetOrientation(initial_orientation);
    if (font) CloseFont(font);
}

void Display::add_text(const std::string& text, bool draw) {
    SetFont(font, font_colour);
    if (vt) {
        vt->write(text);
    } else {
        scrollback.add(text);
    }
    if (draw) ask_repaint();
}

void Display::draw_soon() {
    ask_repaint();
}

void Display::shift(int delta) {
    if (vt) {
        if (vt->scroll(delta)) ask_repaint();
        return;
    }
    scrollback.shift(delta);
    ask_repaint();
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
    if (vt) {
        vt->layout(font, font_size);
    } else {
        scrollback.change_font_size(font_size);
    }
    ask_repaint();
}

void Display::rotate(int new_orientation) {
    // A dialog that was cancelled may answer -1; the screen only takes 0 to 3.
    if (!is_orientation(new_orientation)) return;
    if (new_orientation == orientation) return;
    orientation = new_orientation;
    SetOrientation(orientation);
    screen_width = ScreenWidth();
    SetFont(font, font_colour);
    if (vt) {
        vt->layout(font, font_size);
    } else {
        scrollback.screen_dimensions_changed();
    }
    ask_repaint();
}

void Display::suspend_redraws(bool suspend) {
    if (suspend == redraws_suspended) return;
    redraws_suspended = suspend;
    // What the dialog covered is drawn anew when it closes.
    if (vt && !suspend) {
        vt->invalidate();
        redraw_pending = true;
    }
    if (!suspend && redraw_pending) {
        redraw_pending = false;
        ask_repaint();
    }
}

void Display::recording_state_change(bool on) {
    recording = on;
    if (vt) vt->invalidate();
    repaint_asked = true;
    redraw();
}

void Display::redraw() {
    if (redraws_suspended) {
        redraw_pending = true;
        return;
    }
    if (vt) {
        draw_emulated();
        return;
    }
    ClearScreen();
    SetFont(font, font_colour);
    scrollback.redraw();
    if (recording) draw_recording_mark();
    update_panel(irect{0, 0, ScreenWidth(), ScreenHeight(), 0});
}

void Display::ask_repaint() {
    repaint_asked = true;
    Repaint();
}

void Display::draw_emulated() {
    if (!repaint_asked) vt->invalidate();
    repaint_asked = false;
    irect area = vt->draw();
    if (area.h <= 0) return;
    if (recording && area.y < mark_bottom) {
        draw_recording_mark();
        const int right = std::max(area.x + area.w, screen_width);
        const int bottom = std::max(area.y + area.h, mark_bottom);
        area.x = std::min(area.x, screen_width - mark_width);
        area.y = std::min(area.y, mark_top);
        area.w = right - area.x;
        area.h = bottom - area.y;
    }
    update_panel(area);
}

// The whole screen goes to the panel as before; the emulated screen sends only what it drew.
void Display::update_panel(const irect& area) {
    if (refreshes.next_is_full()) {
        FullUpdate();
    } else if (vt) {
        PartialUpdate(area.x, area.y, area.w, area.h);
    } else {
        SoftUpdate();
    }
}

int Display::grid_rows() const {
    return vt ? vt->rows() : 0;
}

int Display::grid_cols() const {
    return vt ? vt->cols() : 0;
}

int Display::key_row_height() const {
    return vt ? Key_Row::height : 0;
}

void Display::press_key(int x, int y) {
    if (vt) vt->press_key(x, y);
}

void Display::stop_emulating() {
    vt.reset();
    ask_repaint();
}

// A filled triangle pointing right in the top right corner, two columns per step.
void Display::draw_recording_mark() const {
    for (int k = 0; k < 10; ++k) {
        const int x = screen_width - 30 + 2 * k;
        DrawLine(x, 10 + k, x, 30 - k, BLACK);
        DrawLine(x + 1, 10 + k, x + 1, 30 - k, BLACK);
    }
}

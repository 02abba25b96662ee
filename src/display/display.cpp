#include "display/display.h"

#include "config/config.h"
#include "config/utils.h"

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
    hold_text(text);
    panel.ask_repaint();
}

void Display::hold_text(const std::string& text) {
    panel.use_font();
    scrollback.add(text);
}

void Display::draw_soon() {
    panel.ask_repaint();
}

void Display::shift(int delta) {
    scrollback.shift(delta);
    panel.ask_repaint();
}

void Display::change_font_size(int delta) {
    if (!panel.change_font_size(delta)) return;
    scrollback.change_font_size(panel.font_size());
    panel.ask_repaint();
}

void Display::rotate(int new_orientation) {
    if (!panel.rotate(new_orientation)) return;
    scrollback.screen_dimensions_changed();
    panel.ask_repaint();
}

void Display::suspend_redraws(bool suspend) {
    panel.hold_redraws(suspend);
}

void Display::recording_state_change(bool on) {
    panel.set_recording(on);
    redraw();
}

void Display::redraw() {
    if (panel.defer_redraw()) return;
    ClearScreen();
    panel.use_font();
    scrollback.redraw();
    irect everything{0, 0, ScreenWidth(), ScreenHeight(), 0};
    panel.draw_recording_mark(everything);
    panel.update(everything, false);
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

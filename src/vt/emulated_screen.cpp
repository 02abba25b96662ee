#include "vt/emulated_screen.h"

#include "config/config.h"

Emulated_Screen::Emulated_Screen(Messenger& messenger, const Config& config)
    : panel(messenger, config), grid(messenger, config), term_name(config.term) {
    if (!panel.font()) return;
    grid.layout(panel.font(), panel.font_size());
    rotate(config.orientation);
}

void Emulated_Screen::add_text(const std::string& text) {
    panel.use_font();
    grid.write(text);
    panel.output_came();
}

void Emulated_Screen::user_wrote(const std::string& shown) {
    if (!shown.empty()) {
        panel.use_font();
        grid.write(shown);
    }
    panel.user_wrote(!shown.empty());
}

void Emulated_Screen::draw_soon() {
    panel.ask_repaint();
}

void Emulated_Screen::flush() {
    if (panel.take_waiting_frame()) redraw();
    panel.flush_updates();
}

void Emulated_Screen::shift(int delta) {
    if (grid.scroll(delta)) panel.ask_repaint();
}

void Emulated_Screen::change_font_size(int delta) {
    if (!panel.change_font_size(delta)) return;
    grid.layout(panel.font(), panel.font_size());
    panel.ask_repaint();
}

void Emulated_Screen::rotate(int new_orientation) {
    if (!panel.rotate(new_orientation)) return;
    grid.layout(panel.font(), panel.font_size());
    panel.ask_repaint();
}

void Emulated_Screen::suspend_redraws(bool suspend, const irect& covered) {
    // What the dialog covered is drawn anew when it closes.
    if (!suspend && panel.redraws_held()) {
        if (covered.w > 0 && covered.h > 0) {
            grid.invalidate(covered);
        } else {
            grid.invalidate();
        }
        panel.redraw_on_release();
    }
    panel.hold_redraws(suspend);
}

// The rows under the mark are drawn anew, which takes it away or makes room for it.
void Emulated_Screen::recording_state_change(bool on) {
    grid.invalidate(panel.mark_area());
    panel.set_recording(on);
    redraw();
}

void Emulated_Screen::redraw() {
    if (panel.defer_redraw()) return;
    // A repaint the platform asked for itself wants everything, greys and all.
    const bool own = panel.take_own_repaint();
    if (!own) grid.invalidate();
    std::vector<Update_Area> areas = grid.draw();
    if (areas.empty()) return;
    if (!own) areas.assign(1, panel.whole_screen(true));
    panel.draw_recording_mark(areas);
    panel.update(areas);
}

void Emulated_Screen::refresh() {
    grid.invalidate();
    panel.refresh();
}

Screen::Terminal Emulated_Screen::terminal() const {
    return Terminal{true, grid.rows(), grid.cols(), term_name};
}

std::string Emulated_Screen::command_of(const std::string& typed) {
    return grid.command_of(typed);
}

std::string Emulated_Screen::keys_of(const std::string& typed) {
    return grid.keys_of(typed);
}

std::string Emulated_Screen::enter_key() {
    return grid.enter_key();
}

// Typing goes to whatever program runs; the shell's own history is the Up key away.
std::string Emulated_Screen::keyboard_preset(const std::string&) const {
    return std::string();
}

void Emulated_Screen::press_key(int x, int y) {
    // The row itself may look different: another page, Alt down or up.
    if (grid.press_key(x, y)) panel.ask_repaint();
}

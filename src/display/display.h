// The screen: the font, the scrollback, rotation, repaints and their
// suspension, and the recording mark.
#pragma once

#include <memory>
#include <string>

#include "display/lines.h"
#include "display/refresh_counter.h"
#include "inkview.h"

class Config;
class Messenger;
class Vt_Screen;

class Display {
public:
    Display(Messenger& messenger, Config& config);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Drawn soon, or at the next draw_soon when draw is false.
    void add_text(const std::string& text, bool draw = true);
    void draw_soon();  // asks the platform for a repaint
    void shift(int delta);
    void change_font_size(int delta);
    void rotate(int new_orientation);
    void suspend_redraws(bool suspend);
    void recording_state_change(bool on);
    void redraw();

    int current_font_size() const { return font_size; }
    const Lines& lines() const { return scrollback; }

    // The emulated terminal screen, chosen with `emulation: vt`.
    bool emulating() const { return vt != nullptr; }
    int grid_rows() const;
    int grid_cols() const;
    int key_row_height() const;
    void press_key(int x, int y);
    // Back to the plain text, for a shell on pipes.
    void stop_emulating();

private:
    void ask_repaint();
    void draw_emulated();
    void update_panel(const irect& area);
    void draw_recording_mark() const;

    std::string font_name;
    int font_size;
    int orientation;
    int initial_orientation;
    int screen_width;
    ifont* font;
    Lines scrollback;
    bool redraws_suspended;
    bool redraw_pending;
    bool recording;
    std::unique_ptr<Vt_Screen> vt;  // null for the plain text
    Refresh_Counter refreshes;
    bool repaint_asked;  // a repaint event without it is the platform's, which wants everything
};

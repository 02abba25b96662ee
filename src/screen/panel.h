// What both kinds of screen keep on the platform's panel: the font and its
// size within bounds, the orientation (given back on exit), repaints held
// while a dialog is open, the recording mark, and the panel updates, every
// Nth of them full.
#pragma once

#include <string>

#include "inkview.h"
#include "screen/refresh_counter.h"

class Config;
class Messenger;

class Panel {
public:
    // Opens the screen and the font; without the font, asks to close.
    Panel(Messenger& messenger, const Config& config);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    ifont* font() const { return current_font; }
    int font_size() const { return size; }
    void use_font() const;
    // Opens the font delta points larger, within bounds; false when the size stays.
    bool change_font_size(int delta);
    // Turns the panel; false for a code that is no orientation, or the current one.
    bool rotate(int orientation);

    // Asks the platform for a repaint event of the screen's own.
    void ask_repaint();
    // Whether the coming redraw is one the screen asked for; the platform's own
    // want everything. Answers once.
    bool take_own_repaint();
    // True while a dialog is open: the redraw then waits until it closes.
    bool defer_redraw();
    bool redraws_held() const { return held; }
    // Holds redraws, or lets them go with a repaint if one waited.
    void hold_redraws(bool hold);
    // Has the next release of redraws repaint, whether or not one waited.
    void redraw_on_release() { pending = true; }

    bool recording() const { return recording_on; }
    void set_recording(bool on);
    // Draws the mark when recording, and widens area to it where area reaches its rows.
    void draw_recording_mark(irect& area) const;
    // Sends area to the panel: a partial update of it or a soft update of
    // everything, and every Nth time a full one.
    void update(const irect& area, bool partial);
    // Has the next update a full one of the whole panel, and asks for the repaint that makes it.
    void refresh();

private:
    void draw_mark() const;

    std::string font_name;
    int size;
    int orientation;
    int initial_orientation;
    int screen_width;
    ifont* current_font;
    bool held = false;
    bool pending = false;
    bool recording_on = false;
    bool own_repaint = false;
    Refresh_Counter refreshes;
    bool full_asked = false;
};

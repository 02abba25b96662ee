// What both kinds of screen keep on the platform's panel: the font and its
// size within bounds, the orientation (given back on exit), the pace of
// frames while output streams in, repaints held while a dialog is open, the
// recording mark, and the panel updates, every Nth of them full, each on the
// fastest kind that fits and sent when its place on the panel is free.
#pragma once

#include <string>
#include <vector>

#include "inkview.h"
#include "screen/update_areas.h"
#include "screen/waveforms.h"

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

    // Asks the platform for a repaint event of the screen's own; while
    // redraws are held, only once they are let go.
    void ask_repaint();
    // Output was taken: drawn at once, unless a frame is younger than
    // `check_interval`; then once that interval has passed.
    void output_came();
    // The user wrote to the shell: the output that answers is drawn at once,
    // with what waits for a frame (the screen's own echo when shown_waits);
    // what waits is drawn after a moment if no answer comes.
    void user_wrote(bool shown_waits);
    // Whether output waits for the next frame; the screen that draws it at
    // once takes it, as a repaint of its own.
    bool take_waiting_frame();
    // Sends at once the updates that wait for their place, for the end.
    void flush_updates() { waveforms.flush(); }
    // Whether the coming redraw is one the screen asked for; the platform's own
    // want everything. Answers once.
    bool take_own_repaint();
    // True while a dialog is open: the redraw then waits until it closes.
    bool defer_redraw();
    bool redraws_held() const { return held; }
    // A redraw waits for the hold to end.
    bool redraw_waiting() const { return pending; }
    // Holds redraws, or lets them go with a repaint if one waited.
    void hold_redraws(bool hold);
    // Has the next release of redraws repaint, whether or not one waited.
    void redraw_on_release() { pending = true; }
    // Lets redraws go after the terminal was hidden: the next repaint draws
    // the whole screen, greys and all, as the platform's own do.
    void show_again();

    bool recording() const { return recording_on; }
    void set_recording(bool on);
    // Where the mark is drawn.
    irect mark_area() const;
    // Draws the mark when recording, and adds its area where an area reaches
    // its rows (whose redraw clears it) or when it was just turned on or off.
    void draw_recording_mark(std::vector<Update_Area>& areas);
    // Sends the areas of one redraw to the panel (see Waveforms), an area
    // inside another in it.
    void update(const std::vector<Update_Area>& areas);
    // The whole screen as one area: with greys when the platform asked for the
    // repaint, which shows the screen as it is, greys and all.
    Update_Area whole_screen(bool grey) const;
    // Has the next update a full one of the whole panel, and asks for the repaint that makes it.
    void refresh();

private:
    void draw_mark() const;
    void draw_frame();
    static void frame_interval_ended();
    static void answer_wait_ended();

    std::string font_name;
    int size;
    int orientation;
    int initial_orientation;
    int screen_width;
    ifont* current_font;
    bool held = false;
    bool pending = false;
    bool recording_on = false;
    bool mark_changed = false;  // turned on or off since the last redraw
    bool own_repaint = false;
    bool whole_asked = false;     // the next repaint is taken for the platform's
    bool updates_resume = false;  // the updates held go out with the next redraw's
    int frame_interval_ms;
    bool frame_recent = false;    // a frame was drawn less than an interval ago
    bool frame_waiting = false;   // output came since, not drawn yet
    bool answer_awaited = false;  // the user wrote; the next output is drawn at once
    Waveforms waveforms;
};

// The shell's output on the reader's screen. There are two kinds, the plain
// view (`Display`, in display/) and the terminal screen of vt/; the application
// chooses one when it starts, and everything in which the two differ is
// here, so that no other component asks which kind it holds.
#pragma once

#include <string>

#include "inkview.h"

class Screen {
public:
    // What the pseudo-terminal is set up with before the shell starts.
    struct Terminal {
        // The terminal echoes what it is sent and ends lines with CR LF, as a
        // real one does; without it the screen shows and logs each command
        // (and ^C) itself.
        bool echo = false;
        int rows = 0;  // the grid the programs are told; 0 for none
        int cols = 0;
        std::string name;  // TERM for the shell; empty keeps the inherited one
    };

    virtual ~Screen() = default;

    // Takes the shell's output and draws it: at once, or, while output
    // streams in, with the next frame, drawn at most once an interval.
    virtual void add_text(const std::string& text) = 0;
    // Draws the screen as soon as the platform lets it.
    virtual void draw_soon() = 0;
    // The user wrote to the shell: its answer, an echo, is drawn at once.
    // `shown` is what the screen shows of it itself (a command, where the
    // terminal does not echo): drawn with the answer, or after a moment
    // without one, so that drawing it never delays the read of the answer.
    virtual void user_wrote(const std::string& shown) = 0;
    // Draws at once the output that waits for a frame, and sends every
    // update that waits for its place: the terminal is about to close.
    virtual void flush() = 0;
    // Scrolls by a swipe of delta pixels, positive towards older text.
    virtual void shift(int delta) = 0;
    // Changes the font by delta points, within bounds.
    virtual void change_font_size(int delta) = 0;
    // The font size in use.
    virtual int font_size() const = 0;
    // Turns the screen to orientation 0 to 3; other values are ignored.
    virtual void rotate(int orientation) = 0;
    // Holds redraws while a dialog is open; when it closes, what it covered
    // (the whole screen when covered is empty) is drawn anew.
    virtual void suspend_redraws(bool suspend, const irect& covered) = 0;
    // Redraws held while the terminal was hidden go: one repaint of the
    // whole screen, greys and all, without a flash.
    virtual void show_again() = 0;
    // Shows or hides the recording mark.
    virtual void recording_state_change(bool on) = 0;
    // Draws what a repaint event asks for.
    virtual void redraw() = 0;
    // Draws everything anew and pushes it with one full update of the whole
    // panel, which clears e-ink's ghosting.
    virtual void refresh() = 0;
    // The bottom edge, in pixels, of the row the prompt is on.
    virtual int prompt_bottom() const = 0;

    // How the pseudo-terminal is set up for this screen.
    virtual Terminal terminal() const = 0;
    // The bytes that text confirmed on the keyboard sends as a command; empty
    // sends nothing. A key that is down (the row's Alt) goes with it, and is let up.
    virtual std::string command_of(const std::string& typed) = 0;
    // The bytes that keys confirmed on the Ctrl or Type keyboard send: as they
    // stand, with a key that is down, which is let up.
    virtual std::string keys_of(const std::string& typed) = 0;
    // The bytes the screen's Enter sends, which end a command run as it stands.
    virtual std::string enter_key() = 0;
    // What the keyboard opens with when it is given no text.
    virtual std::string keyboard_preset(const std::string& last_command) const = 0;
    // The height of the row of keys along the bottom; 0 without one.
    virtual int key_row_height() const = 0;
    // A tap at (x, y) in the row of keys.
    virtual void press_key(int x, int y) = 0;
};

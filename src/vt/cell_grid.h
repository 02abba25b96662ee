// The emulated screen's grid of cells: the shell's output through the
// emulator onto cells that fit the text area, the scrollback seen by swiping,
// the row of keys, and drawing of only the rows that changed.
#pragma once

#include <string>
#include <vector>

#include "inkview.h"
#include "screen/update_areas.h"
#include "vt/emulator.h"
#include "vt/key_row.h"
#include "vt/row_painter.h"

class Config;
class Messenger;

class Cell_Grid {
public:
    Cell_Grid(Messenger& messenger, const Config& config);
    ~Cell_Grid();
    Cell_Grid(const Cell_Grid&) = delete;
    Cell_Grid& operator=(const Cell_Grid&) = delete;

    // Measures the cells in this font and fits the grid to the screen as it is
    // now; the shell hears of a new size.
    void layout(ifont* font, int font_size);
    void write(const std::string& bytes);
    // Moves the view through the scrollback by whole rows of these pixels,
    // positive to older rows; false when it did not move.
    bool scroll(int delta);
    // A tap at (x, y): false when it is not on the row of keys.
    bool press_key(int x, int y);
    // The text as typed and then Enter: a carriage return, or CR LF in newline
    // mode; with Alt, when it is down, before each character.
    std::string command_of(const std::string& typed);
    // The keys as typed, with Alt before each character when it is down.
    std::string keys_of(const std::string& typed);
    // What Enter sends: a carriage return, or CR LF in newline mode.
    std::string enter_key();
    // Alt, when it is down, goes with the next key or letter: true once.
    bool take_alt();
    // Has the next draw clear the screen and draw everything.
    void invalidate() { everything = true; }
    // Has the next draw draw this area anew (what a closed dialog covered, the recording mark).
    void invalidate(const irect& area);
    // Draws what changed since the last draw; the areas that changed, few
    // and close to the changed cells, none when nothing did.
    std::vector<Update_Area> draw();

    int rows() const { return emulator.rows(); }
    int cols() const { return emulator.cols(); }
    int rows_back() const { return view_back; }
    // The bottom edge of the cursor's row on the live screen, where a program's prompt is.
    int cursor_bottom() const { return y_margin + (emulator.cursor().row + 1) * row_height; }
    bool full_screen_program() const { return emulator.alternate_screen(); }
    const Emulator& terminal() const { return emulator; }

private:
    void send_output();
    void release_alt();
    ifont* open_face_like_font(const std::vector<std::string>& names) const;
    void open_bold_face();
    void open_italic_face();
    void open_fallback_face();
    void close_tall_faces();
    // The faces of the row's glyphs: twice as large on a double-height line.
    Faces faces_for(const std::vector<VTermScreenCell>& cells, bool any_italic);
    // Paints a row unless it would look as it does on the screen already;
    // adds the runs of its cells that changed to areas.
    // A forced row is painted, cleared, even when it looks the same.
    void paint(int row, bool on_cleared_screen, bool forced, std::vector<Update_Area>& areas);
    // The area of the cells first_col to past_col - 1 of a row, a little
    // wider for glyphs that reach past their cells.
    // On a double-width line each cell takes two of the grid's.
    irect cells_area(int row, int first_col, int past_col, bool doubled) const;
    // The area invalidated drawn again: cleared, then the rows and keys in it.
    void redraw_invalidated(std::vector<Update_Area>& areas);

    Messenger& messenger;
    std::string font_name;
    int x_margin;
    int y_margin;
    int line_spacing;
    bool colour;            // the panel shows colours
    ifont* font = nullptr;  // the panel's
    ifont* bold = nullptr;  // owned; null when the platform has no bold face of the font
    // Owned, opened for the first italic cell; null when the font has no slanted face.
    ifont* italic = nullptr;
    bool italic_sought = false;
    ifont* fallback = nullptr;  // owned: the platform's default face, for what the font lacks
    // Owned, opened for the first double-height line: the faces twice as large.
    ifont* tall = nullptr;
    ifont* tall_fallback = nullptr;
    int font_size = 0;
    int cell_width = 1;
    int row_height = 1;
    bool monospaced = true;
    Emulator emulator;
    Key_Row keys;
    int view_back = 0;
    bool everything = true;
    bool keys_changed = false;  // the row of keys shows another page, or Alt went up or down
    irect invalidated{};        // to draw anew; empty when none

    // What each row shows now: a program that rewrites a row unchanged costs no update.
    struct Shown_Row {
        std::vector<VTermScreenCell> cells;
        int cursor_col = -1;
        bool grey = false;  // some cell is drawn in a grey that is neither black nor white
    };
    std::vector<Shown_Row> shown;
};

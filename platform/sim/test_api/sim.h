// The simulator's test API: a manual clock, event injection, and what the
// application drew and opened. Only tests include this; the application
// knows nothing of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "inkview.h"

namespace sim {

struct Draw_Call {
    enum class Kind { String, Fill, Line };
    Kind kind;
    int x = 0;  // String and Fill: position; Line: first end
    int y = 0;
    int w = 0;  // Fill and String: size; Line: second end in x2, y2
    int h = 0;
    int x2 = 0;
    int y2 = 0;
    int colour = 0;
    std::string text;  // String: the bytes drawn
    std::string font;  // String: the font's name and size, "sim:mono 24"
};

// The panel update that pushed a frame, the rectangle of the panel it covered,
// and when the panel ran it on the simulator's clock: an update waits for a
// running one it overlaps.
struct Update {
    // Soft, Full, Partial and Dynamic draw greys; the BW and DU4 kinds and A2
    // only black and white.
    enum class Kind { Soft, Full, Partial, Dynamic, PartialBW, PartialDU4, DynamicBW, DynamicA2 };
    Kind kind = Kind::Soft;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    long start_ms = 0;
    long end_ms = 0;
};

// The panel controller's waveforms, numbered as the firmware numbers them:
// GetWaveformTimes answers a time for each at its number.
enum class Waveform { Init, DU, GC16, GC4, A2, GL16, A2In, A2Out, DU4 };

// The panel's model of each kind of update: its time, whether it draws greys,
// whether it flashes, the name the frame dump gives it, and the waveform it
// runs on.
struct Update_Model {
    const char* name;
    int ms;
    bool greyscale;
    bool flashes;
    Waveform waveform;
};
const Update_Model& model_of(Update::Kind kind);

// What the panel did since reset or reset_panel_totals(): the time its updates
// took (waits for overlapping ones not counted), the time it was busy with one
// or more (updates of areas apart run side by side), the time they waited, the
// pixels updated and flashed, and the time the library's queue held the
// application inside update calls.
struct Panel_Totals {
    int updates = 0;
    int greyscale_updates = 0;
    long panel_ms = 0;
    long busy_ms = 0;
    long waited_ms = 0;
    long long updated_area = 0;
    long long flashed_area = 0;
    long blocked_ms = 0;
};
Panel_Totals panel_totals();
void reset_panel_totals();

struct Frame {
    int width = 0;
    int height = 0;
    int orientation = 0;
    // Every drawing call since the last ClearScreen, less those a later fill covered whole.
    std::vector<Draw_Call> calls;
    Update update;

    bool draws(const std::string& needle) const;  // some string contains needle
};

// A fresh simulator: panel of this size in orientation 0, manual clock at 0,
// no frames, timers, dialogs, fonts in use or pending repaint; CloseApp not
// called. Portrait size; orientations 1 and 2 swap it. A grey panel unless
// QUENDA_SIM_COLOUR is 1.
void reset(int width = 758, int height = 1024);
// The panel with a colour filter (RGB, and device_display_colormask answering
// COLORMASK_CFA) or without; made anew, white, in orientation 0.
void use_colour_panel(bool colour);

// Drives the application without a blocking loop: start delivers EVT_INIT to
// the handler, then a pending repaint. stop drops an open dialog without
// answering it, then delivers EVT_EXIT, once; after it
// the application gets no events, timers, repaints or dialog answers.
// CloseApp only marks the application closed: a test calls stop itself.
void start(iv_handler handler);
void stop();

// Delivers one event and answers what the handler answered; a repaint asked
// for meanwhile is delivered right after, as the loop would.
int send_event(int type, int par1, int par2);

// Moves the manual clock by ms, firing due timers in time order and delivering
// the repaints they ask for; a repaint pending before is delivered first, so
// advance(0) delivers just that. A timer fires no sooner than 1 ms after it
// was set.
void advance(int ms);
long now_ms();

// The framework's event of an application's life by its name: "show" (23),
// "hide" (24), "foreground" (151), "background" (152) or "savestate" (155);
// none for another name. send_event delivers it.
std::optional<int> life_event(const std::string& name);

// What the application last asked of iv_sleepmode: standby allowed, as before
// any call, or prevented; and how often it asked.
bool standby_allowed();
int sleepmode_calls();
// SetAutoPowerOff's last word (on before any call), and the PostponeTimedPoweroff calls.
bool auto_power_off();
int poweroff_postponements();

// Repaints asked for with Repaint() and not yet delivered (several collapse
// into one delivery); deliver_repaint() sends EVT_SHOW if one is pending.
bool repaint_pending();
int repaint_requests();  // Repaint() calls since reset
bool deliver_repaint();

bool app_closed();  // CloseApp() has been called
bool timer_pending(const std::string& name);
// The time the pending timer of that name is due, or -1 when none is.
long timer_due(const std::string& name);

// One per panel update of any kind, oldest first; while InkViewMain runs under the
// wall clock only the latest 64 are kept.
const std::vector<Frame>& frames();
const Frame* last_frame();  // null before the first SoftUpdate
const std::vector<Draw_Call>& calls_since_clear();

// StringWidth calls since reset or since reset_counters().
int string_width_calls();
void reset_counters();

// The working buffer, what the application drew, pushed or not: 0 black to 255 white.
int buffer_pixel(int x, int y);

// The panel (what the updates pushed, greys that a monochrome update turned
// black or white included, with the open dialog over it), in the current orientation.
int panel_width();
int panel_height();
int panel_pixel(int x, int y);   // 0 black to 255 white
int panel_colour(int x, int y);  // 0xRRGGBB; a grey on a grey panel
bool write_png(const std::string& path);

// Touch points that GetTouchInfo and GetTouchInfoI answer; an empty list makes them answer null.
void set_touch_points(const std::vector<iv_mtinfo>& points);

// The dialogs. Answering one closes it before its handler runs, and then
// delivers the repaint the handler asked for, as the loop would. Answering a
// dialog that is not open does nothing and says so on standard error.

// The open dialog, "keyboard", "menu", "rotate" or "message", and the
// rectangle of the panel it covers (a menu with its shown submenus); none when
// no dialog is open; a message box also gives its title and text.
struct Dialog_Area {
    std::string kind;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    std::string title;
    std::string text;
};
std::optional<Dialog_Area> open_dialog_area();

// Keyboard dialog.
bool keyboard_open();
bool keyboard_is_custom();
std::string keyboard_layout();  // the layout file of a custom keyboard
std::string keyboard_title();
std::string keyboard_text();
int keyboard_maxlen();
void keyboard_type(const std::string& text);  // appends, up to maxlen
void keyboard_erase();
void keyboard_confirm();  // copies the text into the application's buffer, then handler(buffer)
void keyboard_cancel();   // handler(nullptr)

// Menu dialog.
bool menu_open();
const imenu* menu_items();  // the application's array, as passed to OpenMenu
int menu_x();
int menu_y();
// Calls the handler with index, only when an entry of kind 2 or 7 carries it,
// in the menu or a submenu opened by an entry of kind 5; otherwise refuses on
// standard error and answers false, leaving the menu open.
bool menu_choose(int index);
// Chooses by labels joined with " > " ("User commands > ls -l"); on refusal
// answers false and, when why is given, the reason in it.
bool menu_choose_path(const std::string& path, std::string* why = nullptr);
// The open menu as the application built it, one entry a line: "KIND INDEX
// LABEL", the entries of a submenu indented by two spaces under their entry.
std::string menu_dump();
void menu_cancel();  // handler(-1)

// Orientation dialog.
bool rotate_box_open();
bool rotate_choose(int orientation);  // handler(orientation); refuses anything but 0 to 3
void rotate_cancel();                 // closes without calling the handler

// Message box: Message returns at once; the box closes when tapped or when its
// timeout has passed on the clock.
bool message_open();
int message_icon();
std::string message_title();
std::string message_text();
void message_close();  // as a tap on it

// A person's tap at (x, y) of the panel on the open dialog: a keyboard's key types
// its character, takes the last one back, turns Shift or confirms; a menu entry
// that can be chosen is chosen, a submenu entry shows its submenu beside it, an
// orientation is chosen; a tap outside the dialog cancels it, and a tap
// anywhere closes a message box. Answers whether a dialog was open.
bool dialog_tap(int x, int y);

}  // namespace sim

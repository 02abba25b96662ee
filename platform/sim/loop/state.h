// The simulator's state: one panel, one application, one clock. Every part of
// the simulator reads and changes it on the loop's thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "dialogs.h"
#include "eink_timeline.h"
#include "sim.h"
#include "timers.h"

namespace sim {

struct State {
    int portrait_width = 758;
    int portrait_height = 1024;
    int orientation = 0;
    bool colour_panel = false;  // the panel has a colour filter: the canvases keep RGB
    Canvas buffer;              // what the application draws into
    Canvas pushed;              // what the last SoftUpdate pushed
    Canvas panel;               // pushed, with the open dialog drawn over it

    std::vector<Draw_Call> calls;  // since the last ClearScreen
    std::vector<Frame> frames;
    size_t frame_limit = 0;  // the most frames kept, oldest dropped first; 0 keeps all
    Eink_Timeline timeline;
    bool in_a2 = false;  // from DynamicUpdateA2 to ExitUpdateA2

    ifont_s* font = nullptr;
    int font_colour = BLACK;

    iv_handler handler = nullptr;
    bool closed = false;  // CloseApp was called
    bool exited = false;  // the exit event was delivered
    bool repaint_pending = false;
    int repaint_requests = 0;
    int string_width_calls = 0;
    bool standby_allowed = true;  // what iv_sleepmode last said, allowed until it is called
    int sleepmode_calls = 0;
    bool auto_power_off = true;
    int poweroff_postponements = 0;

    Timer_Queue timers;
    long manual_now = 0;
    std::optional<std::chrono::steady_clock::time_point> wall_start;  // while a Loop runs
    long wall_start_ms = 0;

    std::vector<iv_mtinfo> touch_points;  // GetTouchInfo's array, GetTouchInfoI's records: empty,
                                          // or at least two entries
    Dialog dialog;

    std::function<void(const Frame&)> frame_listener;
    std::function<void()> panel_listener;
};

State& state();

// The working buffer, the pushed frame and the panel made anew, white, at the
// portrait size in orientation 0, in grey or in colour as the state says.
void new_canvases(State& s);
// Whether QUENDA_SIM_COLOUR asks for a colour panel.
bool colour_asked();

int screen_width();
int screen_height();
long clock_now();
// Holds the application's thread for ms: the manual clock moves on (no timer
// fires meanwhile), the wall clock is slept through.
void hold_caller(long ms);

// Delivers to the application's handler; 0 when there is none or it has exited.
int deliver(int type, int par1, int par2);
bool deliver_pending_repaint();
// Runs the timers due by the clock's time now, each followed by the repaint it asks for.
void fire_due_timers(long now);
// Ends the application: the open dialog is dropped without its handler, then the
// exit event; after it no timers, dialogs or repaints.
void end_application();

// The panel is what SoftUpdate pushed with the open dialog drawn over it.
void refresh_panel();

}  // namespace sim

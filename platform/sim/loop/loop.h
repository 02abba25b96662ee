// The simulator's event loop under the wall clock, and the seam its drivers
// plug into.
//
// InkViewMain(handler) reads the environment:
//   QUENDA_SIM_SCREEN=WxH    the panel's portrait size in pixels (758x1024 when unset)
//   QUENDA_SIM_DRIVER=NAME   the driver that runs the loop: "headless" (the default) runs it
//                            until the application closes; other drivers register themselves
//                            under their own names ("script", "window")
//   QUENDA_SIM_SCRIPT=FILE   the script to run; with no QUENDA_SIM_DRIVER it picks "script"
// A malformed screen size or a driver name that no driver registered is reported on
// standard error and ends the process with status 2 before the application starts.
//
// InkViewMain then resets the simulator to that screen, makes a Loop, starts the
// application (EVT_INIT), hands the Loop to the driver, and when the driver returns
// ends the application (EVT_EXIT) unless it has already had its exit event. A driver
// answers a process status: 0 returns from InkViewMain, anything else ends the process
// with that status once the application's teardown has run.
//
// A turn of the loop, in order: tasks posted from other threads; the exit event once
// the application has called CloseApp; due timers; a pending repaint (any number of
// Repaint calls make one); one queued input event. Between turns the loop sleeps until
// its next timer, an input event or a posted task, or the end of the run: an idle
// application costs no CPU beyond its timers. While a dialog is open, input events are
// the dialog's on the reader: the loop drops them instead of delivering them.
//
// A driver looks at frames and dialogs and answers dialogs through sim.h (frames(),
// last_frame(), keyboard_type(), menu_choose_path(), rotate_choose(), ...), on the
// loop's thread: from the driver's own code between runs, or from another thread
// through post().
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "sim.h"

namespace sim {

class Loop {
public:
    // Takes the simulator over with the wall clock; the application is not yet started.
    // One Loop at a time.
    explicit Loop(iv_handler handler);
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    void start();   // delivers EVT_INIT and the repaint it asks for
    void finish();  // delivers EVT_EXIT unless the application has had it

    // Runs turns for ms milliseconds of wall clock.
    void run_for(int ms);
    // Runs turns until done() holds, checked before the first turn and after each,
    // or until timeout_ms pass (a negative timeout never passes); answers done().
    bool run_until(const std::function<bool()>& done, int timeout_ms);
    // For a driver that waits for input of its own (a window's events): runs the turns
    // there is work for now, without sleeping, and answers how long the loop may then
    // sleep until its next timer; none when only input or a posted task can wake it.
    std::optional<std::chrono::milliseconds> run_ready();

    // Any thread. Queues an input event; with points, GetTouchInfo answers them from
    // the moment the event is delivered.
    void post_event(int type, int par1, int par2);
    void post_touch_event(int type, int par1, int par2, std::vector<iv_mtinfo> points);
    // Any thread. Runs task on the loop's thread at the start of the next turn.
    void post(std::function<void()> task);

    bool app_closed() const;  // the application has called CloseApp
    bool app_ended() const;   // the application has had its exit event

    // Called on the loop's thread at each SoftUpdate, and whenever the panel changes
    // (a push, a dialog opening, changing or closing).
    void on_frame(std::function<void(const Frame&)> listener);
    void on_panel_change(std::function<void()> listener);

private:
    struct Input {
        int type;
        int par1;
        int par2;
        std::optional<std::vector<iv_mtinfo>> points;
    };

    void turn();
    bool ready() const;  // something to do without waiting; the lock is held
    void sleep_until(std::chrono::steady_clock::time_point deadline);

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Input> inputs;
    std::deque<std::function<void()>> tasks;
};

// A driver runs the loop from InkViewMain and answers the process status.
using Driver = int (*)(Loop& loop);
// Asked before the application starts: 0 when the driver can run, otherwise
// the process status to end with, the application never started.
using Driver_Check = int (*)();

// A static object of this type in a driver's source file registers it by name.
struct Driver_Registration {
    Driver_Registration(const char* name, Driver driver, Driver_Check check = nullptr);
};

// The registered driver of that name, or null.
Driver find_driver(const std::string& name);
// Its check's answer, 0 for a driver without one.
int check_driver(const std::string& name);

}  // namespace sim

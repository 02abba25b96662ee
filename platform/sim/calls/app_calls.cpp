// The platform's calls about the application's life: repaints, timers, closing,
// standby and power-off, which are recorded.
#include <algorithm>

#include "state.h"

extern "C" {

void Repaint(void) {
    sim::State& s = sim::state();
    ++s.repaint_requests;
    s.repaint_pending = true;
}

void SetWeakTimer(const char* name, iv_timerproc handler, int ms) {
    if (!handler) return;
    // At least a millisecond, so that a timer setting itself again lets time pass.
    const long delay = std::max(ms, 1);
    sim::state().timers.set(name ? name : "", handler, sim::clock_now() + delay);
}

void CloseApp(void) {
    sim::state().closed = true;
}

void iv_sleepmode(int on) {
    sim::State& s = sim::state();
    s.standby_allowed = on != 0;
    ++s.sleepmode_calls;
}

int GetSleepmode(void) {
    return sim::state().standby_allowed ? 1 : 0;
}

void SetAutoPowerOff(int en) {
    sim::state().auto_power_off = en != 0;
}

int PostponeTimedPoweroff(void) {
    ++sim::state().poweroff_postponements;
    return 0;
}

}  // extern "C"

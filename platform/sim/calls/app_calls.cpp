// The platform's calls about the application's life: repaints, timers, closing.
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

}  // extern "C"

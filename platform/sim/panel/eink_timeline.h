// The panel as e-ink: each update takes its kind's time, waits for a running
// update whose rectangle it overlaps, and is summed into the session's totals.
#pragma once

#include <vector>

#include "sim.h"

namespace sim {

class Eink_Timeline {
public:
    // Places the update, already clipped to the panel, on the timeline from
    // now: sets its start and end and counts it.
    void run(Update& update, long now);
    // What a caller waiting from now for every running update waits; counted.
    long wait_all(long now);

    const Panel_Totals& totals() const { return sums; }
    void reset_totals() { sums = Panel_Totals{}; }

private:
    std::vector<Update> running;  // those that may not have ended yet
    Panel_Totals sums;
};

}  // namespace sim

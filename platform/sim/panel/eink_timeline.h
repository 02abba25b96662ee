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

    Panel_Totals totals() const;
    void reset_totals();

private:
    // Adds the time from start to end to the busy spans, and settles those
    // that ended by now: no later update can start before now.
    void add_busy(long start, long end, long now);

    std::vector<Update> running;  // those that may not have ended yet
    struct Span {
        long start;
        long end;
    };
    std::vector<Span> busy;  // apart, in order; may still grow
    Panel_Totals sums;       // busy_ms of the settled spans only
};

}  // namespace sim

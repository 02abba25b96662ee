// The panel as e-ink: each update takes its kind's time, waits for a running
// update whose rectangle it overlaps, and is summed into the session's totals.
// In front of it, the library's queue of updates in flight, which holds the
// caller of an update until the update may be sent.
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
    // How long the library holds the caller of this update from now: until
    // fewer than in_flight_limit updates are in flight and none of them
    // strictly intersects it, or, when it drains the queue, until none is in
    // flight; counted as blocked.
    long hold(const Update& update, long now, bool drains);

    static constexpr int in_flight_limit = 16;

    Panel_Totals totals() const;
    void reset_totals();

private:
    // Adds the time from start to end to the busy spans, and settles those
    // that ended by now: no later update can start before now.
    void add_busy(long start, long end, long now);
    // Whether the update may be sent at time at, and if not, the earliest
    // later time at which that can change.
    bool may_send(const Update& update, long at, bool drains, long* next_change) const;

    std::vector<Update> running;  // those that may not have ended yet
    struct Span {
        long start;
        long end;
    };
    std::vector<Span> busy;  // apart, in order; may still grow
    Panel_Totals sums;       // busy_ms of the settled spans only
};

}  // namespace sim

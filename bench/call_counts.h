// What the application asked of the platform while a benchmark ran: the
// benchmark binary is linked with these calls wrapped, so each is counted
// before the simulator answers it.
#pragma once

#include <cstdint>

namespace bench {

struct Call_Counts {
    int64_t string_width_calls = 0;
    int64_t bytes_measured = 0;  // the lengths of the strings measured
    int64_t draw_string_calls = 0;
    int64_t poll_timers = 0;  // the output timer set again: one a poll
    int64_t timers = 0;       // every timer set: each wakes the application once
};

Call_Counts& counts();
void reset_counts();

// The simulator's own StringWidth, uncounted.
int real_string_width(const char* text);

}  // namespace bench

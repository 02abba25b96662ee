/*
 * Each wrapper adds to one shared set of counters, which a benchmark resets before its work, and
 * then hands its arguments unchanged to the matching __real_ function.
 */
#include "call_counts.h"

#include <cstring>

#include "inkview.h"

extern "C" {
int __real_StringWidth(const char* text);
void __real_DrawString(int x, int y, const char* text);
void __real_SetWeakTimer(const char* name, iv_timerproc proc, int ms);

int __wrap_StringWidth(const char* text) {
    ++bench::counts().string_width_calls;
    // A null text counts as a call but adds no bytes, since strlen needs a string.
    if (text) bench::counts().bytes_measured += static_cast<int64_t>(std::strlen(text));
    return __real_StringWidth(text);
}

void __wrap_DrawString(int x, int y, const char* text) {
    ++bench::counts().draw_string_calls;
    __real_DrawString(x, y, text);
}

void __wrap_SetWeakTimer(const char* name, iv_timerproc proc, int ms) {
    ++bench::counts().timers;
    // Such a timer is already in timers, so the two counts overlap.
    if (name && std::strcmp(name, "quenda_timer") == 0) ++bench::counts().poll_timers;
    __real_SetWeakTimer(name, proc, ms);
}
}

namespace bench {

Call_Counts& counts() {
    static Call_Counts all;
    return all;
}

void reset_counts() {
    counts() = Call_Counts{};
}

int real_string_width(const char* text) {
    return __real_StringWidth(text);
}

}  // namespace bench

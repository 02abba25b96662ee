#include "screen/waveform_times.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The firmware's numbers of the waveforms the terminal's kinds may run on.
constexpr int du = 1;
constexpr int gc16 = 2;
constexpr int a2 = 4;
constexpr int gl16 = 5;

// The longest time the answer gives to any of the candidates, else the fallback.
int longest(const unsigned short answer[16], std::initializer_list<int> candidates, int fallback) {
    int ms = 0;
    for (const int waveform : candidates) ms = std::max(ms, static_cast<int>(answer[waveform]));
    return ms > 0 ? ms : fallback;
}

}  // namespace

// NOTE: which waveform each kind runs on is not documented. A full update is
// GC16 with a flash; a greyscale partial one is GC16 or GL16, a monochrome
// one DU or A2. Where it is not certain the longest candidate is taken: a
// misreading then costs a little waiting, never a hold in the library.
Waveform_Times waveform_times_from(const unsigned short answer[16]) {
    const Waveform_Times table;
    Waveform_Times times;
    times.full_ms = longest(answer, {gc16}, table.full_ms);
    times.greyscale_ms = longest(answer, {gc16, gl16}, table.greyscale_ms);
    times.monochrome_ms = longest(answer, {du, a2}, table.monochrome_ms);
    return times;
}

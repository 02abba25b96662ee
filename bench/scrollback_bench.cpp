// The scrollback at its bound: adding output to a full buffer for bounds of
// a thousand to a million lines, and re-wrapping it all on a font change or
// a rotation.
#include <benchmark/benchmark.h>

#include <string>

#include "call_counts.h"
#include "inkview.h"
#include "screen_area.h"
#include "shell_output.h"

namespace {

// The loop ends once the count of stored lines reaches max_lines, so the trimming in add must not
// leave fewer than that.
void fill(Lines& lines) {
    const std::string chunk = bench::listing(64 * 1024);
    while (lines.text_lines.size() < static_cast<std::size_t>(lines.max_lines)) lines.add(chunk);
}

void BM_AddToFullScrollback(benchmark::State& state) {
    bench::Screen_Area area("sim:mono", 24);
    // The bound is set before the fill, which reads it to know when to stop.
    area.lines.max_lines = static_cast<int>(state.range(0));
    fill(area.lines);
    // Built outside the loop, so the timed part is the adding alone.
    const std::string chunk = bench::listing(4096);
    for (auto _ : state) area.lines.add(chunk);
    state.counters["lines_held"] = static_cast<double>(area.lines.text_lines.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(chunk.size()));
}
// The multiplier gives bounds of 1000, 10000, 100000 and 1000000 lines.
BENCHMARK(BM_AddToFullScrollback)->RangeMultiplier(10)->Range(1000, 1000000);

void BM_RewrapOnFontChange(benchmark::State& state) {
    bench::Screen_Area area(bench::font_name(static_cast<int>(state.range(0))), 24);
    fill(area.lines);
    bool larger = false;
    // Reset after the fill, so that the width calls made while filling stay out of calls/line.
    bench::reset_counts();
    for (auto _ : state) {
        // The area starts at 24, so the sizes run 28, 24, 28 and so on, and each iteration is a
        // real change.
        larger = !larger;
        // The new font is selected before the lines re-wrap, since StringWidth measures with the
        // current font.
        area.use_font_size(larger ? 28 : 24);
        area.lines.change_font_size(larger ? 28 : 24);
    }
    state.counters["lines"] = static_cast<double>(area.lines.text_lines.size());
    // 40000 calls over 10 iterations and 1000 lines, for example, give 4 calls a line for one
    // re-wrap.
    state.counters["calls/line"] = static_cast<double>(bench::counts().string_width_calls) /
                                   static_cast<double>(state.iterations()) /
                                   static_cast<double>(area.lines.text_lines.size());
}
// Font (mono, prop, FreeType).
BENCHMARK(BM_RewrapOnFontChange)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_RewrapOnRotation(benchmark::State& state) {
    bench::Screen_Area area(bench::font_name(static_cast<int>(state.range(0))), 24);
    fill(area.lines);
    int orientation = 0;
    bench::reset_counts();
    for (auto _ : state) {
        orientation = orientation == 0 ? 1 : 0;
        // The screen turns before the lines are told, so dimensions read during that call are the
        // new ones.
        SetOrientation(orientation);
        area.lines.screen_dimensions_changed();
    }
    state.counters["lines"] = static_cast<double>(area.lines.text_lines.size());
    state.counters["calls/line"] = static_cast<double>(bench::counts().string_width_calls) /
                                   static_cast<double>(state.iterations()) /
                                   static_cast<double>(area.lines.text_lines.size());
}
BENCHMARK(BM_RewrapOnRotation)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

// Drawing a full screen of output, in portrait and landscape, and a screen
// that shows part of one very long line. The panel push is left out: what
// is measured is what the application draws.
#include <benchmark/benchmark.h>

#include <string>

#include "call_counts.h"
#include "inkview.h"
#include "screen_area.h"
#include "shell_output.h"

namespace {

void draw_screens(benchmark::State& state, bench::Screen_Area& area) {
    bench::reset_counts();
    for (auto _ : state) {
        ClearScreen();
        area.lines.redraw();
    }
    state.counters["strings/frame"] = static_cast<double>(bench::counts().draw_string_calls) /
                                      static_cast<double>(state.iterations());
}

void BM_RedrawFullScreen(benchmark::State& state) {
    bench::Screen_Area area(bench::font_name(static_cast<int>(state.range(0))), 24,
                            static_cast<int>(state.range(1)));
    area.lines.add(bench::log_lines(256 * 1024));
    draw_screens(state, area);
}
// Font (mono, prop, FreeType), orientation (0 portrait, 1 landscape).
BENCHMARK(BM_RedrawFullScreen)->ArgsProduct({{0, 1, 2}, {0, 1}});

void BM_RedrawOneLongLine(benchmark::State& state) {
    bench::Screen_Area area("sim:mono", 24);
    const std::string line = bench::one_line(bench::listing(1 << 20));
    for (std::size_t at = 0; at < line.size(); at += 64 * 1024) {
        area.lines.add(line.substr(at, 64 * 1024));
    }
    draw_screens(state, area);
}
BENCHMARK(BM_RedrawOneLongLine)->Unit(benchmark::kMillisecond);

}  // namespace

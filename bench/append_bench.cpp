// Output arriving in 4 KiB chunks, as the shell's reads bring it: lines with
// line feeds, and the same bytes as one open line that every chunk continues.
#include <benchmark/benchmark.h>

#include <string>

#include "call_counts.h"
#include "screen_area.h"
#include "shell_output.h"

namespace {

constexpr std::size_t chunk_size = 4096;

void BM_Append(benchmark::State& state) {
    const std::size_t total = static_cast<std::size_t>(state.range(2));
    std::string text = bench::listing(total);
    if (state.range(1) == 1) text = bench::one_line(text);

    bench::reset_counts();
    for (auto _ : state) {
        state.PauseTiming();
        {
            bench::Screen_Area area(bench::font_name(static_cast<int>(state.range(0))), 24);
            state.ResumeTiming();
            for (std::size_t at = 0; at < text.size(); at += chunk_size) {
                area.lines.add(text.substr(at, chunk_size));
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    const double bytes = static_cast<double>(state.iterations()) * static_cast<double>(total);
    state.counters["calls/byte"] = static_cast<double>(bench::counts().string_width_calls) / bytes;
    state.counters["measured/byte"] = static_cast<double>(bench::counts().bytes_measured) / bytes;
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
// Font (mono, prop, FreeType), line feeds (0 kept, 1 none), bytes.
BENCHMARK(BM_Append)
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {64 << 10, 256 << 10, 1 << 20}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

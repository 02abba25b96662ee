// Wrapping shell output into lines: StringWidth calls and bytes measured
// against the fewest an exact wrap can make, for each font and size.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "call_counts.h"
#include "config/utils.h"
#include "screen_area.h"
#include "shell_output.h"

namespace {

struct Measurements {
    double calls = 0;
    double bytes = 0;
};

// The fewest measurements that find these breaks with StringWidth as a black
// box: the whole line; then a segment that ends the line or fills the row
// exactly needs one, any other two (the longest prefix that fits, and one
// byte more, which does not).
Measurements fewest(const Line& line, const Lines& lines) {
    Measurements least{1, static_cast<double>(line.text.size())};
    if (line.break_pos.size() == 1) return least;
    const int avail = lines.width - lines.mark_width;
    std::size_t start = 0;
    for (const unsigned int end : line.break_pos) {
        const std::string segment = line.text.substr(start, end - start);
        const bool one =
            end == line.text.size() || bench::real_string_width(segment.c_str()) == avail;
        least.calls += one ? 1 : 2;
        least.bytes += one ? segment.size() : 2 * segment.size() + 1;
        start = end;
    }
    return least;
}

void BM_Wrap(benchmark::State& state) {
    bench::Screen_Area area(bench::font_name(static_cast<int>(state.range(0))),
                            static_cast<int>(state.range(1)));
    const std::string text =
        state.range(2) == 0 ? bench::listing(64 * 1024) : bench::log_lines(64 * 1024);
    const std::vector<std::string> raw = Utils::split_string(text, "\n");

    // Counted from a fresh text area, so what the wrapping learns of the
    // font's widths is paid for here too.
    bench::reset_counts();
    Measurements least;
    double segments = 0;
    for (const std::string& part : raw) {
        const Line line(part, &area.lines);
        const bench::Call_Counts made = bench::counts();
        const Measurements one = fewest(line, area.lines);
        bench::counts() = made;
        least.calls += one.calls;
        least.bytes += one.bytes;
        segments += static_cast<double>(line.break_pos.size());
    }
    const double calls = static_cast<double>(bench::counts().string_width_calls);
    const double bytes = static_cast<double>(bench::counts().bytes_measured);

    for (auto _ : state) {
        for (const std::string& part : raw) {
            Line line(part, &area.lines);
            benchmark::DoNotOptimize(line.break_pos.data());
        }
    }
    state.counters["calls/seg"] = calls / segments;
    state.counters["min_calls/seg"] = least.calls / segments;
    state.counters["bytes/byte"] = bytes / static_cast<double>(text.size());
    state.counters["min_bytes/byte"] = least.bytes / static_cast<double>(text.size());
    state.counters["calls_over_min_%"] = 100 * (calls / least.calls - 1);
    state.counters["bytes_over_min_%"] = 100 * (bytes / least.bytes - 1);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
// Font (mono, prop, FreeType), size, text (0 ls -l, 1 log lines).
BENCHMARK(BM_Wrap)->ArgsProduct({{0, 1, 2}, {16, 20, 24, 32, 40}, {0, 1}});

}  // namespace

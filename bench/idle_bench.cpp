// The application with a real shell that prints its prompt and then nothing:
// how soon the first frame is on the panel, and how often the application
// wakes while nothing happens.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <string>

#include "call_counts.h"
#include "core/event_handler.h"
#include "loop.h"
#include "sim.h"
#include "support/temp_root.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// From the start event to the first frame pushed, and to the first frame that
// shows the shell's prompt.
void BM_FirstFrame(benchmark::State& state) {
    Temp_Root root;
    setenv("PS1", "prompt> ", 1);
    root.write_config(std::string("font_name: sim:mono\ncheck_interval: 100\nshell: /bin/sh\n") +
                      "emulation: " + (state.range(0) == 1 ? "vt" : "none") + "\n");
    double first_frame = 0;
    double prompt = 0;
    for (auto _ : state) {
        sim::reset();
        std::optional<Clock::time_point> first;
        std::optional<Clock::time_point> prompted;
        const auto started = Clock::now();
        {
            sim::Loop loop(event_handler);
            loop.on_frame([&](const sim::Frame& frame) {
                if (!first) first = Clock::now();
                if (!prompted && frame.draws("prompt>")) prompted = Clock::now();
            });
            loop.start();
            if (!loop.run_until([&] { return prompted.has_value(); }, 10000)) {
                state.SkipWithError("no prompt");
            }
            loop.finish();
        }
        if (!prompted) break;
        first_frame += ms_between(started, *first);
        prompt += ms_between(started, *prompted);
        state.SetIterationTime(ms_between(started, *first) / 1000);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = first_frame / runs;
    state.counters["prompt_ms"] = prompt / runs;
}
// Screen (0 plain, 1 emulated).
BENCHMARK(BM_FirstFrame)
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A minute with nothing typed after the prompt: the timers set, each of which
// wakes the application once, in the first ten seconds and in the fifty after.
void BM_IdleWakeups(benchmark::State& state) {
    Temp_Root root;
    root.write_config(std::string("font_name: sim:mono\ncheck_interval: 100\nshell: /bin/sh\n") +
                      "emulation: " + (state.range(0) == 1 ? "vt" : "none") + "\n");
    for (auto _ : state) {
        sim::reset();
        bench::reset_counts();
        sim::Loop loop(event_handler);
        loop.start();
        loop.run_for(10000);
        const int64_t early = bench::counts().timers;
        loop.run_for(50000);
        const int64_t late = bench::counts().timers - early;
        loop.finish();
        state.counters["wakeups_first_10s"] = static_cast<double>(early);
        state.counters["wakeups_per_s_after"] = static_cast<double>(late) / 50;
    }
}
BENCHMARK(BM_IdleWakeups)->DenseRange(0, 1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

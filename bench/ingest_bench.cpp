// The whole road of output: a real shell prints a file through a
// pseudo-terminal, and the application, under the wall clock, takes it into
// the plain text or the emulated screen until its last line is on the screen.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "call_counts.h"
#include "core/event_handler.h"
#include "loop.h"
#include "shell_output.h"
#include "sim.h"
#include "support/temp_root.h"

namespace {

const char* const end_mark = "END-OF-OUTPUT";

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_Ingest(benchmark::State& state) {
    const bool emulated = state.range(0) == 1;
    const std::size_t total = static_cast<std::size_t>(state.range(2));
    std::string text = bench::listing(total);
    if (state.range(1) == 1) text = bench::one_line(text);

    Temp_Root root;
    root.write("output.txt", text);
    root.write("bin/print", "#!/bin/sh\ncat '" + root.file("output.txt") + "'\necho\necho " +
                                end_mark + "\nexec sleep 600\n");
    chmod(root.file("bin/print").c_str(), 0755);
    root.write_config("font_name: sim:mono\ncheck_interval: 100\nshell: " + root.file("bin/print") +
                      "\nemulation: " + (emulated ? "vt" : "none") + "\n");

    double redraws = 0;
    double ticks = 0;
    double cpu = 0;
    for (auto _ : state) {
        sim::reset();
        bench::reset_counts();
        bool shown = false;
        int frames = 0;
        const double cpu_before = cpu_seconds();
        const auto started = std::chrono::steady_clock::now();
        {
            sim::Loop loop(event_handler);
            loop.on_frame([&](const sim::Frame& frame) {
                ++frames;
                if (frame.draws(end_mark)) shown = true;
            });
            loop.start();
            if (!loop.run_until([&] { return shown; }, 300000)) state.SkipWithError("not shown");
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
            state.SetIterationTime(took.count());
            cpu += cpu_seconds() - cpu_before;
            loop.finish();
        }
        redraws += frames;
        ticks += static_cast<double>(bench::counts().poll_timers);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["redraws"] = redraws / runs;
    state.counters["ticks"] = ticks / runs;
    state.counters["cpu_s"] = cpu / runs;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
}
// Screen (0 plain, 1 emulated), line feeds (0 kept, 1 none), bytes. How much
// a tick finds waiting depends on how fast the shell refills the
// pseudo-terminal, so a run is repeated.
BENCHMARK(BM_Ingest)
    ->ArgsProduct({{0, 1}, {0, 1}, {1 << 20, 16 << 20}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

// The same files as the end-to-end benchmark, printed through a pseudo-terminal
// by the least a reader of one can do (script, which copies the output to
// /dev/null) and by tmux, a real terminal emulator that keeps a screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "shell_output.h"
#include "support/temp_root.h"

namespace {

std::string file_of(benchmark::State& state, const Temp_Root& root) {
    std::string text = bench::listing(static_cast<std::size_t>(state.range(1)));
    if (state.range(0) == 1) text = bench::one_line(text);
    root.write("output.txt", text);
    return root.file("output.txt");
}

void time_command(benchmark::State& state, const std::string& command) {
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("the command failed");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(took.count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(1));
}

void BM_ReferenceScript(benchmark::State& state) {
    Temp_Root root;
    const std::string file = file_of(state, root);
    time_command(state, "script -q -c \"cat '" + file + "'\" /dev/null > /dev/null");
}

// A server of its own on an 80 by 24 window; the time runs until the pane's
// command, after the file, tells the waiting client.
void BM_ReferenceTmux(benchmark::State& state) {
    Temp_Root root;
    const std::string file = file_of(state, root);
    const std::string tmux = "tmux -L quenda-bench-" + std::to_string(getpid()) + " -f /dev/null";
    time_command(state, tmux + " new-session -d -x 80 -y 24 \"cat '" + file + "'; " + tmux +
                            " wait-for -S printed; sleep 600\" && " + tmux +
                            " wait-for printed && " + tmux + " kill-server");
}

// Line feeds (0 kept, 1 none), bytes.
BENCHMARK(BM_ReferenceScript)
    ->ArgsProduct({{0, 1}, {1 << 20, 16 << 20}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_ReferenceTmux)
    ->ArgsProduct({{0, 1}, {1 << 20, 16 << 20}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

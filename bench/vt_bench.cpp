// What a screenful of top costs the panel on the emulated screen: updates a
// second and the share of the screen each covers, with the whole application
// and a real top under the simulator.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/event_handler.h"
#include "sim.h"

namespace {

// A storage root of the benchmark's own, never the reader's.
std::filesystem::path make_root(const std::string& config) {
    std::string name = (std::filesystem::temp_directory_path() / "quenda-bench-XXXXXX").string();
    const std::filesystem::path root = mkdtemp(name.data());
    std::filesystem::create_directories(root / "system/config");
    std::ofstream(root / "system/config/quenda.cfg") << config;
    setenv("QUENDA_ROOT", root.c_str(), 1);
    return root;
}

// The manual clock kept with the wall clock, as the loop would run.
void run_for(std::chrono::seconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        sim::advance(100);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// Ten seconds of busybox top refreshing every second, on the whole
// application: with the plain text (argument 0) and the emulated screen (1).
void BM_TopPanelUpdates(benchmark::State& state) {
    const std::string emulation = state.range(0) == 1 ? "vt" : "none";
    for (auto _ : state) {
        sim::reset();
        const std::filesystem::path root = make_root(
            "font_name: DejaVu Sans Mono\nfont_size: 20\nshell: /bin/sh\nemulation: " + emulation +
            "\n");
        sim::start(event_handler);
        sim::send_event(EVT_POINTERDOWN, 300, 300);
        sim::send_event(EVT_POINTERUP, 300, 300);
        sim::keyboard_type("busybox top -d 1");
        sim::keyboard_confirm();
        run_for(std::chrono::seconds(2));
        const size_t first = sim::frames().size();
        const auto start = std::chrono::steady_clock::now();
        run_for(std::chrono::seconds(10));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double area = 0;
        size_t updates = 0;
        for (size_t n = first; n < sim::frames().size(); ++n) {
            const sim::Update& update = sim::frames()[n].update;
            area += static_cast<double>(update.w) * update.h;
            ++updates;
        }
        const double screen = static_cast<double>(ScreenWidth()) * ScreenHeight();
        state.counters["updates_per_s"] = static_cast<double>(updates) / seconds;
        state.counters["screen_share_per_update"] = updates ? area / updates / screen : 0;
        state.counters["screens_per_s"] = area / screen / seconds;
        sim::stop();
        std::filesystem::remove_all(root);
    }
}
BENCHMARK(BM_TopPanelUpdates)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

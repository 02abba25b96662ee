// What saving the history costs: the whole file written to a temporary file,
// flushed to the storage, renamed over the old one and the folder flushed,
// as it is after every command. Histories from a few short commands to the
// largest the settings allow (500 commands of 255 bytes).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "config/private_file.h"
#include "support/temp_root.h"
#include "term/history_format.h"

namespace {

void BM_HistorySave(benchmark::State& state) {
    const int commands = static_cast<int>(state.range(0));
    const size_t length = static_cast<size_t>(state.range(1));
    std::vector<std::string> history;
    for (int i = 0; i < commands; ++i) {
        std::string command = "echo " + std::to_string(i) + " ";
        command.resize(length, 'x');
        history.push_back(command);
    }
    const std::string content = history_format::file_content(history);
    Temp_Root root;
    const std::string path = root.file("quenda.cmd");
    for (auto _ : state) {
        if (!replace_private_file(path, content)) state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
}
BENCHMARK(BM_HistorySave)
    ->Args({50, 20})
    ->Args({500, 255})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

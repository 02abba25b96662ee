// The cost of wrapping: one long line, a stream of output chunks into a full
// scrollback, and the re-wrap of a full scrollback after a font change.
#include <benchmark/benchmark.h>

#include <string>

#include "display/lines.h"
#include "inkview.h"
#include "sim.h"

namespace {

std::string prose(std::size_t length) {
    const std::string sentence = "total 48\ndrwxr-xr-x  2 root root 4096 Jan  1 00:00 bin\t-> ok ";
    std::string text;
    while (text.size() < length) text += sentence;
    return text.substr(0, length);
}

std::string without_newlines(std::string text) {
    for (char& byte : text) {
        if (byte == '\n') byte = ' ';
    }
    return text;
}

// A portrait text area of the simulator's default screen in a chosen font.
class Screen_Lines {
public:
    Screen_Lines(const char* font_name, int size) {
        sim::reset();
        font = OpenFont(font_name, size, 1);
        SetFont(font, BLACK);
        lines.width = ScreenWidth() - 20;
        lines.height = ScreenHeight() - 20;
        lines.font_size = size;
        lines.x_margin = 10;
        lines.y_margin = 10;
    }
    ~Screen_Lines() { CloseFont(font); }

    Lines lines;

private:
    ifont* font;
};

void BM_WrapOneLongLine(benchmark::State& state) {
    Screen_Lines screen(state.range(0) == 0 ? "sim:mono" : "sim:prop", 24);
    const std::string text = without_newlines(prose(static_cast<std::size_t>(state.range(1))));
    for (auto _ : state) {
        Line line(text, &screen.lines);
        benchmark::DoNotOptimize(line.break_pos.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WrapOneLongLine)->ArgsProduct({{0, 1}, {80, 4096, 65536}});

void BM_AddChunksToAFullScrollback(benchmark::State& state) {
    Screen_Lines screen("sim:prop", 24);
    const std::string chunk = prose(4096);
    for (int i = 0; i < 200; ++i) screen.lines.add(chunk);
    for (auto _ : state) screen.lines.add(chunk);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(chunk.size()));
}
BENCHMARK(BM_AddChunksToAFullScrollback);

void BM_RewrapFullScrollback(benchmark::State& state) {
    Screen_Lines screen("sim:prop", 24);
    while (static_cast<int>(screen.lines.text_lines.size()) < screen.lines.max_lines) {
        screen.lines.add(prose(4096));
    }
    for (auto _ : state) screen.lines.recalc();
    state.counters["lines"] = static_cast<double>(screen.lines.text_lines.size());
}
BENCHMARK(BM_RewrapFullScrollback);

}  // namespace

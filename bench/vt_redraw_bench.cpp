// Drawing the emulated screen whole: a screenful of `ls -l` lines, of text
// with accents and Cyrillic, and of text in colour, redrawn from scratch each
// iteration. bench/instructions-per-redraw counts each case's instructions
// a redraw under callgrind.
#include <benchmark/benchmark.h>

#include <string>

#include "config/config.h"
#include "config/logger.h"
#include "shell_output.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"
#include "vt/cell_grid.h"

namespace {

std::string accented_lines(std::size_t length) {
    const std::string line =
        "caf\xc3\xa9 na\xc3\xafve \xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 "
        "e\xcc\x81t\xc3\xa9 \xc3\xa5ngstr\xc3\xb6m r\xc3\xa9sum\xc3\xa9 ok\r\n";
    std::string text;
    while (text.size() + line.size() <= length) text += line;
    return text;
}

std::string coloured_lines(std::size_t length) {
    const std::string line =
        "\033[1;34mdir\033[0m  \033[32mscript.sh\033[0m  \033[7m reverse \033[0m plain text\r\n";
    std::string text;
    while (text.size() + line.size() <= length) text += line;
    return text;
}

std::string listing_lines(std::size_t length) {
    std::string text;
    for (char c : bench::listing(length)) {
        if (c == '\n') text += '\r';
        text += c;
    }
    return text;
}

// The screen's font (0 sim:mono, 1 DejaVu Sans Mono), the text (0 listing, 1 accents, 2 colour).
void BM_VtRedrawFullScreen(benchmark::State& state) {
    sim::reset();
    fake::clear();
    const std::string font_name = state.range(0) == 0 ? "sim:mono" : "DejaVu Sans Mono";
    Temp_Root root;
    root.write_config("font_name: " + font_name + "\nfont_size: 20\nemulation: vt\n");
    Logger logger;
    Config config(logger);
    Fake_Messenger messenger;
    ifont* font = OpenFont(font_name.c_str(), 20, 1);
    {
        Cell_Grid screen(messenger, config);
        screen.layout(font, 20);
        const std::size_t bytes = 16 * 1024;
        switch (state.range(1)) {
            case 0:
                screen.write(listing_lines(bytes));
                break;
            case 1:
                screen.write(accented_lines(bytes));
                break;
            default:
                screen.write(coloured_lines(bytes));
                break;
        }
        for (auto _ : state) {
            screen.invalidate();
            benchmark::DoNotOptimize(screen.draw());
        }
    }
    CloseFont(font);
}
// A fixed count, which bench/instructions-per-redraw divides by.
BENCHMARK(BM_VtRedrawFullScreen)->ArgsProduct({{0, 1}, {0, 1, 2}})->Iterations(200);

}  // namespace

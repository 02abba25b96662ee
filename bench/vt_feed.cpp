// Feeds the emulated screen a program's output, as the benchmarks of
// bench/vt-against-tmux measure it: the instructions its writes cost (under
// callgrind, collecting Emulator::write alone) and the memory its scrollback
// keeps. The grid is the portrait screen's at font size 20, 47 rows of 61.
//
// usage: quenda-vt-feed KIND MIB [MAX_LINES]   feeds the output, prints figures
//        quenda-vt-feed KIND MIB --print       prints the output itself
// KIND: listing (ls -l lines) or full-screen (a top-like program redrawing).
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "shell_output.h"
#include "vt/emulator.h"

namespace {

constexpr int rows = 47;
constexpr int cols = 61;

// What a pseudo-terminal makes of the lines: each line feed after a carriage return.
std::string listing(size_t length) {
    std::string text;
    for (char byte : bench::listing(length)) {
        if (byte == '\n') text += '\r';
        text += byte;
        if (text.size() >= length) break;
    }
    return text;
}

// A top-like program on the alternate screen: each frame rewrites every row
// in place, a reverse-video header, a bold line and a clear to the end of each.
std::string full_screen(size_t length) {
    std::string text = "\033[?1049h\033[2J";
    char row[160];
    for (int frame = 0; text.size() < length; ++frame) {
        text += "\033[H\033[7m";
        std::snprintf(row, sizeof row, "top - 06:%02d:%02d up 1 day, load average: 0.%02d",
                      frame / 60 % 60, frame % 60, frame % 100);
        text += row;
        text += "\033[K\033[0m";
        for (int line = 2; line <= rows; ++line) {
            std::snprintf(
                row, sizeof row,
                "\033[%d;1H%s%5d reader 20 0 %6dK %5dK S %4.1f 0.%d 0:%02d.%02d %s\033[0m\033[K",
                line, line == 3 ? "\033[1m" : "", 1000 + line * 7, 10000 + frame * 13 % 9000,
                2000 + line * 31, (frame * line % 97) / 10.0, line % 10, frame % 60, line,
                line % 2 ? "quenda" : "busybox");
            text += row;
        }
    }
    return text;
}

long resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: quenda-vt-feed listing|full-screen MIB [MAX_LINES|--print]\n");
        return 2;
    }
    const std::string kind = argv[1];
    const size_t length = static_cast<size_t>(std::atof(argv[2]) * 1024 * 1024);
    // One mebibyte, given again and again: the output itself is never held whole.
    const size_t block_length = std::min<size_t>(length, 1024 * 1024);
    const std::string block = kind == "listing" ? listing(block_length) : full_screen(block_length);
    const bool print = argc > 3 && std::string(argv[3]) == "--print";
    const int max_lines = argc > 3 && !print ? std::atoi(argv[3]) : 1000;
    const long resident_before = resident_kib();
    const size_t heap_before = mallinfo2().uordblks;
    Emulator emulator(rows, cols, max_lines);
    constexpr size_t chunk = 4096;  // what one read of the pseudo-terminal brings, often
    size_t fed = 0;
    while (fed < length) {
        for (size_t at = 0; at < block.size() && fed < length; at += chunk) {
            const std::string bytes = block.substr(at, std::min(chunk, length - fed));
            if (print) {
                std::fwrite(bytes.data(), 1, bytes.size(), stdout);
            } else {
                emulator.write(bytes);
            }
            fed += bytes.size();
        }
    }
    if (print) return 0;
    std::printf("bytes %zu rows_kept %zu heap_kib %zu resident_kib %ld\n", fed,
                emulator.scrolled_off().size(), (mallinfo2().uordblks - heap_before) / 1024,
                resident_kib() - resident_before);
    return 0;
}

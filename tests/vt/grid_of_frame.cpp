// Feeds standard input to the emulated screen and prints the grid as the
// frame drew it, one row a line without trailing blanks: the screen as the
// reader would show it, for comparison with another emulator's idea of it.
// usage: grid_of_frame ROWS COLS < stream
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/logger.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"
#include "vt/cell_grid.h"
#include "vt/drawn_glyphs.h"
#include "vt/key_row.h"
#include "vt/utf8.h"

namespace {

// sim:mono at size 10: cells of 6 by 10 pixels.
constexpr int cell_width = 6;
constexpr int row_height = 10;

// A combining mark, which the screen draws over the character before it.
bool combining(const std::string& character) {
    if (character.size() < 2) return false;
    uint32_t code_point =
        static_cast<unsigned char>(character[0]) & (0xff >> (character.size() + 1));
    for (size_t at = 1; at < character.size(); ++at) {
        code_point = code_point << 6 | (static_cast<unsigned char>(character[at]) & 0x3f);
    }
    return (code_point >= 0x0300 && code_point <= 0x036f) ||
           (code_point >= 0x1ab0 && code_point <= 0x1aff) ||
           (code_point >= 0x1dc0 && code_point <= 0x1dff) ||
           (code_point >= 0x20d0 && code_point <= 0x20ff) ||
           (code_point >= 0xfe20 && code_point <= 0xfe2f);
}

// The code points of a UTF-8 string, each as its own bytes.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> found;
    for (size_t at = 0; at < text.size();) {
        size_t length = 1;
        while (at + length < text.size() && (text[at + length] & 0xc0) == 0x80) ++length;
        found.push_back(text.substr(at, length));
        at += length;
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: grid_of_frame ROWS COLS < stream\n";
        return 2;
    }
    const int rows = std::atoi(argv[1]);
    const int cols = std::atoi(argv[2]);
    sim::reset(cols * cell_width, rows * row_height + Key_Row::height);
    Temp_Root root;
    root.write_config(
        "font_name: sim:mono\nfont_size: 10\nx_margin: 0\ny_margin: 0\n"
        "emulation: vt\n");
    Logger logger;
    Config config(logger);
    Fake_Messenger messenger;
    ifont* font = OpenFont("sim:mono", 10, 1);
    std::vector<std::vector<std::string>> grid(
        static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(cols), " "));
    {
        Cell_Grid screen(messenger, config);
        screen.layout(font, 10);
        const std::string stream((std::istreambuf_iterator<char>(std::cin)),
                                 std::istreambuf_iterator<char>());
        screen.write(stream);
        screen.draw();
        SoftUpdate();
        for (const sim::Draw_Call& call : sim::last_frame()->calls) {
            // Bold drawn a second time one pixel over lands on the same cells; a
            // character of a double-width line is centred in its two cells, and
            // reads as itself in the first of them.
            const int offset = call.x % cell_width;
            if (call.kind != sim::Draw_Call::Kind::String ||
                (offset != 0 && offset != cell_width / 2))
                continue;
            const int row = call.y / row_height;
            if (call.x < 0 || row >= rows) continue;
            int col = call.x / cell_width;
            for (const std::string& character : characters(call.text)) {
                if (col >= cols) break;
                std::string& cell = grid[static_cast<size_t>(row)][static_cast<size_t>(col)];
                if (combining(character)) {
                    cell += character;  // drawn over its base, in the base's cell
                    continue;
                }
                cell = character;
                ++col;
            }
        }
        // What is drawn with lines and fills reads as the character it stands for.
        const Emulator& terminal = screen.terminal();
        for (int row = 0; row < std::min(rows, terminal.rows()); ++row) {
            for (int col = 0; col < std::min(cols, terminal.cols()); ++col) {
                const uint32_t code_point = terminal.cell(row, col).chars[0];
                if (glyph_source(code_point) == Glyph_Source::font) continue;
                std::string character;
                append_utf8(character, code_point);
                grid[static_cast<size_t>(row)][static_cast<size_t>(col)] = character;
            }
        }
    }
    CloseFont(font);

    for (const std::vector<std::string>& row : grid) {
        std::string line;
        for (const std::string& character : row) line += character;
        line.erase(line.find_last_not_of(' ') + 1);
        std::cout << line << "\n";
    }
    return 0;
}

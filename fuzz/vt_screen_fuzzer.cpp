// The emulated screen fed arbitrary bytes in arbitrary chunks, with rotations,
// font changes and swipes through the scrollback between them, each step drawn
// to the simulator's panel: nothing may crash, hang or trip a sanitizer, the
// grid and its cursor stay inside the screen, every drawn rectangle inside the
// panel, and the scrollback within its bound.
//
// Input: steps, each one byte that says what, then its bytes. The byte's low
// three bits: 0-4 output of 1 to 32 bytes (the byte's high bits), 5 a rotation
// to the next byte's orientation, 6 a font size from the next byte, 7 a swipe
// of the next byte's signed rows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "config/config.h"
#include "config/logger.h"
#include "inkview.h"
#include "messages/messenger.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/fuzz_root.h"
#include "vt/vt_screen.h"

namespace {

constexpr size_t max_lines = 40;

// A font file by its path: the face's bold forms ("PATH Bold") are then no
// file, found at once instead of through fontconfig, on every layout.
constexpr const char* font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

constexpr int min_font_size = 6;
constexpr int font_sizes = 40;

// Opened before the first input and kept to the end (never destroyed, so
// that they are still found when the leak check runs at exit): every input
// draws from the same glyphs already rendered.
std::map<int, ifont*>& fonts() {
    static auto* opened = new std::map<int, ifont*>;
    return *opened;
}

ifont* font_of_size(int size) {
    return fonts().at(size);
}

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "vt_screen_fuzzer: broken: %s\n", what);
    std::abort();
}

void draw_and_check(Vt_Screen& vt) {
    for (const Update_Area& area : vt.draw()) {
        const irect& drawn = area.rect;
        check(drawn.x >= 0 && drawn.y >= 0 && drawn.w >= 0 && drawn.h >= 0,
              "a drawn rectangle's size");
        check(drawn.x + drawn.w <= ScreenWidth() && drawn.y + drawn.h <= ScreenHeight(),
              "a drawn rectangle inside the panel");
    }
    const Emulator& terminal = vt.terminal();
    check(terminal.rows() >= 1 && terminal.cols() >= 1, "a grid of at least one cell");
    const VTermPos cursor = terminal.cursor();
    check(cursor.row >= 0 && cursor.row < terminal.rows(), "the cursor's row on the grid");
    check(cursor.col >= 0 && cursor.col <= terminal.cols(), "the cursor's column on the grid");
    check(terminal.scrolled_off().size() <= max_lines, "the scrollback within its bound");
    check(vt.rows_back() >= 0 &&
              static_cast<size_t>(vt.rows_back()) <= terminal.scrolled_off().size(),
          "the view inside the scrollback");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enter_root();
    fuzz::write_file("system/config/quenda.cfg", std::string("font_name: ") + font_path +
                                                     "\nfont_size: 12\nemulation: vt\nmax_lines: " +
                                                     std::to_string(max_lines) + "\n");
    for (int size = min_font_size; size < min_font_size + font_sizes; ++size) {
        fonts()[size] = OpenFont(font_path, size, 1);
        if (!fonts()[size]) std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sim::reset(300, 400);
    fake::clear();
    Logger logger;
    Config config(logger);
    Fake_Messenger messenger;
    int font_size = 12;
    Vt_Screen vt(messenger, config);
    vt.layout(font_of_size(font_size), font_size);
    size_t i = 0;
    while (i < size) {
        const uint8_t step = data[i++];
        const int kind = step & 7;
        if (kind <= 4) {
            const size_t length = std::min<size_t>((step >> 3) + 1, size - i);
            vt.write(std::string(reinterpret_cast<const char*>(data) + i, length));
            i += length;
        } else if (i < size) {
            const uint8_t value = data[i++];
            if (kind == 5) {
                SetOrientation(value % 4);
                vt.layout(font_of_size(font_size), font_size);
            } else if (kind == 6) {
                font_size = min_font_size + value % font_sizes;
                vt.layout(font_of_size(font_size), font_size);
            } else {
                vt.scroll(static_cast<int8_t>(value) * font_size);
            }
        }
        draw_and_check(vt);
    }
    return 0;
}

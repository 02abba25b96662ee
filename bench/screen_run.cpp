/*
 * Puts a plain or an emulated screen on a freshly reset simulator, feeds it output and counts the
 * character cells whose pixels changed. A caller copies the buffer before an action and hands the
 * copy back afterwards to be compared with the live one. The repaint handler finds its screen
 * through a pointer shared by the file, so one run may exist at a time.
 */
#include "screen_run.h"

#include <algorithm>

#include "config/config.h"
#include "display/display.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "vt/emulated_screen.h"

namespace bench {

namespace {

constexpr int quiet_ms = 5000;

// The run whose screen the platform's repaints redraw.
Screen_Run* repainted = nullptr;

int repaint_handler(int type, int, int) {
    // Events that arrive before the constructor has set the pointer, or after the destructor has
    // cleared it, draw nothing.
    if ((type == EVT_SHOW || type == EVT_REPAINT) && repainted) {
        const std::size_t before = sim::frames().size();
        repainted->screen().redraw();
        repainted->redraw_done(before);
    }
    return 1;
}

// Row by row, the order in which buffer() stores pixels: on a screen 1000 wide, x 5 and y 2 give
// 2005.
std::size_t pixel(int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(ScreenWidth()) +
           static_cast<std::size_t>(x);
}

}  // namespace

Screen_Run::Screen_Run(const std::string& settings) {
    sim::reset();
    fake::clear();
    sim::start(repaint_handler);
    root.write_config("font_name: DejaVu Sans Mono\nfont_size: " + std::to_string(font_size) +
                      "\n" + settings);
    Config config(logger);
    emulating = config.emulating();
    if (emulating) {
        display = std::make_unique<Emulated_Screen>(messenger, config);
    } else {
        display = std::make_unique<Display>(messenger, config);
    }
    // Set only once the display exists, because the handler draws through it.
    repainted = this;
    display->redraw();
    // The font is monospaced, so the width of one letter serves for every column.
    ifont* font = OpenFont("DejaVu Sans Mono", font_size, 1);
    SetFont(font, BLACK);
    cell_width = StringWidth("M");
    CloseFont(font);
}

Screen_Run::~Screen_Run() {
    repainted = nullptr;
    sim::stop();
}

int Screen_Run::rows() const {
    // The division drops a partial row: a height of 1000 with margins of 10, a key row of 50 and a
    // font of 24 leaves 930 pixels, or 38 rows.
    return (ScreenHeight() - 2 * margin - (emulating ? key_row : 0)) / font_size;
}

void Screen_Run::output(const std::string& bytes) {
    display->add_text(bytes);
    sim::advance(0);
}

void Screen_Run::settle() {
    sim::advance(quiet_ms);
}

long Screen_Run::changed_cells(const std::vector<int>& before) const {
    long changed = 0;
    for (int row = 0; row < rows(); ++row) {
        for (int col = 0; col < cols(); ++col) {
            if (cell_differs(before, row, col)) ++changed;
        }
    }
    return changed;
}

// Counts changed cells without assuming where the rows of text begin: it tries each vertical
// offset within a row's height and keeps the lowest count.
long Screen_Run::changed_cells_on_rows(const std::vector<int>& before) const {
    // Which columns of cells changed on each line of pixels.
    const int columns = cols();
    std::vector<std::vector<bool>> line(static_cast<std::size_t>(ScreenHeight()),
                                        std::vector<bool>(static_cast<std::size_t>(columns)));
    // Pixels are compared once here, and the offsets below reuse these flags.
    for (int y = 0; y < ScreenHeight(); ++y) {
        for (int col = 0; col < columns; ++col) {
            for (int x = margin + col * cell_width; x < margin + (col + 1) * cell_width; ++x) {
                if (before[pixel(x, y)] != sim::buffer_pixel(x, y)) {
                    line[static_cast<std::size_t>(y)][static_cast<std::size_t>(col)] = true;
                    break;
                }
            }
        }
    }
    long fewest = -1;
    for (int start = 0; start < font_size; ++start) {
        long changed = 0;
        // Starting a row above the offset takes in the partial row at the top. With a font of 24
        // and an offset of 5, the first row is -19 to 4, clipped to 0 to 4, and the next is 5 to
        // 28.
        for (int top = start - font_size; top < ScreenHeight(); top += font_size) {
            for (int col = 0; col < columns; ++col) {
                for (int y = std::max(top, 0); y < std::min(top + font_size, ScreenHeight()); ++y) {
                    if (line[static_cast<std::size_t>(y)][static_cast<std::size_t>(col)]) {
                        ++changed;
                        break;
                    }
                }
            }
        }
        if (fewest < 0 || changed < fewest) fewest = changed;
    }
    return fewest;
}

std::vector<int> Screen_Run::buffer() {
    std::vector<int> pixels;
    pixels.reserve(static_cast<std::size_t>(ScreenWidth()) *
                   static_cast<std::size_t>(ScreenHeight()));
    for (int y = 0; y < ScreenHeight(); ++y) {
        for (int x = 0; x < ScreenWidth(); ++x) pixels.push_back(sim::buffer_pixel(x, y));
    }
    return pixels;
}

bool Screen_Run::cell_differs(const std::vector<int>& before, int row, int col) const {
    for (int y = margin + row * font_size; y < margin + (row + 1) * font_size; ++y) {
        for (int x = margin + col * cell_width; x < margin + (col + 1) * cell_width; ++x) {
            if (before[pixel(x, y)] != sim::buffer_pixel(x, y)) return true;
        }
    }
    return false;
}

}  // namespace bench

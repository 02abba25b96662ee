// The emulated screen fed arbitrary bytes in arbitrary chunks, with rotations,
// font changes and swipes through the scrollback between them, and drawn on a
// small simulated panel once they are all done, over a first drawing of the
// empty screen so that what changed is drawn as the terminal draws it: nothing
// may crash, hang or trip a sanitizer, the grid and its cursor stay inside the
// screen after every step, every drawn rectangle inside the panel, and the
// scrollback within its bound.
//
// Input: steps, each one byte that says what, then its bytes. The byte's low
// three bits: 0-4 output of 1 to 32 bytes (the byte's high bits), 5 a rotation
// to the next byte's orientation, 6 a font size from the next byte, 7 a swipe
// of the next byte's signed rows.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/logger.h"
#include "inkview.h"
#include "messages/messenger.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/fuzz_root.h"
#include "vt/cell_grid.h"

namespace {

constexpr size_t max_lines = 40;

// The font by a path in the root, beside its bold face under the name the
// screen looks for ("PATH Bold"): both are found at once on every layout,
// without fontconfig, and bold cells are drawn with the bold face.
constexpr const char* font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* bold_font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

const std::string& font_path() {
    static const std::string path = fuzz::enter_root() + "/fonts/mono";
    return path;
}

constexpr int min_font_size = 6;
constexpr int font_sizes = 40;

// Small, so that drawing the whole screen is cheap: at the largest font a few
// cells, and in landscape less than a row, which the screen must bear too.
constexpr int panel_width = 120;
constexpr int panel_height = 200;

// Opened before the first input and kept to the end (never destroyed, so
// that they are still found when the leak check runs at exit): every input
// draws from the same glyphs already rendered, and the faces the screen opens
// itself at each layout find their glyphs still loaded.
std::map<int, ifont*>& fonts() {
    static auto* opened = new std::map<int, ifont*>;
    return *opened;
}

// The bold and fallback faces at each size, held only so that they stay open.
std::vector<ifont*>& kept_faces() {
    static auto* kept = new std::vector<ifont*>;
    return *kept;
}

ifont* font_of_size(int size) {
    return fonts().at(size);
}

// Read once: the settings are the same for every input.
const Config& settings() {
    static auto* logger = new Logger;
    static auto* config = new Config(*logger);
    return *config;
}

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "vt_screen_fuzzer: broken: %s\n", what);
    std::abort();
}

void draw_and_check(Cell_Grid& vt) {
    for (const Update_Area& area : vt.draw()) {
        const irect& drawn = area.rect;
        check(drawn.x >= 0 && drawn.y >= 0 && drawn.w >= 0 && drawn.h >= 0,
              "a drawn rectangle's size");
        check(drawn.x + drawn.w <= ScreenWidth() && drawn.y + drawn.h <= ScreenHeight(),
              "a drawn rectangle inside the panel");
    }
}

void check_grid(const Cell_Grid& vt) {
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

// One step of the input.
struct Step {
    enum class Kind { output, rotation, font_size, swipe } kind;
    std::string bytes;  // output
    uint8_t value;      // the others
};

std::vector<Step> steps_of(const uint8_t* data, size_t size) {
    std::vector<Step> steps;
    size_t i = 0;
    while (i < size) {
        const uint8_t step = data[i++];
        const int kind = step & 7;
        if (kind <= 4) {
            const size_t length = std::min<size_t>((step >> 3) + 1, size - i);
            steps.push_back(Step{Step::Kind::output,
                                 std::string(reinterpret_cast<const char*>(data) + i, length), 0});
            i += length;
        } else if (i < size) {
            const Step::Kind kinds[] = {Step::Kind::rotation, Step::Kind::font_size,
                                        Step::Kind::swipe};
            steps.push_back(Step{kinds[kind - 5], std::string(), data[i++]});
        }
    }
    return steps;
}

void run(const std::vector<Step>& steps) {
    Fake_Messenger messenger;
    int font_size = 12;
    Cell_Grid vt(messenger, settings());
    vt.layout(font_of_size(font_size), font_size);
    // A rotation or a font change has the whole screen drawn again: the empty
    // screen is drawn first only where neither comes, so that the last draw
    // is of what changed.
    const bool laid_out_again = std::any_of(steps.begin(), steps.end(), [](const Step& step) {
        return step.kind == Step::Kind::rotation || step.kind == Step::Kind::font_size;
    });
    if (!laid_out_again) draw_and_check(vt);
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Kind::output:
                vt.write(step.bytes);
                break;
            case Step::Kind::rotation:
                SetOrientation(step.value % 4);
                vt.layout(font_of_size(font_size), font_size);
                break;
            case Step::Kind::font_size:
                font_size = min_font_size + step.value % font_sizes;
                vt.layout(font_of_size(font_size), font_size);
                break;
            case Step::Kind::swipe:
                vt.scroll(static_cast<int8_t>(step.value) * font_size);
                break;
        }
        check_grid(vt);
    }
    draw_and_check(vt);
}

}  // namespace

// The platform's default faces by their files, as the screen's own font is
// given: the simulator answers family names, which fontconfig looked up at
// every layout, more than a third of the time an input took.
extern "C" char* iv_get_default_font(FONT_TYPE font_type) {
    static std::string monospaced = font_file;
    static std::string proportional = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return (font_type == 4 ? monospaced : proportional).data();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string bold_path = font_path() + " Bold";
    std::filesystem::create_directories(std::filesystem::path(font_path()).parent_path());
    std::filesystem::create_symlink(font_file, font_path());
    std::filesystem::create_symlink(bold_font_file, bold_path);
    fuzz::write_file("system/config/quenda.cfg", "font_name: " + font_path() +
                                                     "\nfont_size: 12\nemulation: vt\nmax_lines: " +
                                                     std::to_string(max_lines) + "\n");
    settings();
    const char* fallback_path = iv_get_default_font(static_cast<FONT_TYPE>(0));
    for (int size = min_font_size; size < min_font_size + font_sizes; ++size) {
        fonts()[size] = OpenFont(font_path().c_str(), size, 1);
        kept_faces().push_back(OpenFont(bold_path.c_str(), size, 1));
        kept_faces().push_back(OpenFont(fallback_path, size, 1));
    }
    for (const auto& font : fonts()) {
        if (!font.second) std::abort();
    }
    for (ifont* face : kept_faces()) {
        if (!face) std::abort();
    }
    sim::reset(panel_width, panel_height);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    run(steps_of(data, size));
    // What the input drew and sent is given back before it ends: an input
    // that leaves more allocated than it found makes libFuzzer run it again
    // to look for leaks.
    sim::reset(panel_width, panel_height);
    fake::clear();
    return 0;
}

// What the panel spends on what a person does: the time of the e-ink panel's
// updates in the simulator's model, the area they cover and the area they
// flash, per action, for the emulated screen and the plain text. The
// programs' output is that of real programs (bash, BusyBox's vi and top, ls)
// recorded on a pseudo-terminal of the screen's grid, and replayed into the
// screen as one tick of output each.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/logger.h"
#include "display/display.h"
#include "pty_program.h"
#include "screen/screen.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"
#include "vt/emulated_screen.h"

namespace {

// The screen of the figures: DejaVu Sans Mono 24, margins of 10, on 758 x 1024.
constexpr int font_size = 24;
constexpr int margin = 10;
constexpr int key_row = 56;
// Long enough for any update after a burst to have gone out.
constexpr int quiet_ms = 5000;

// What the program had written before the action, and what the action made it write.
struct Recording {
    std::string before;
    std::string action;
};

using Recorder = std::function<Recording()>;

std::string answer(bench::Pty_Program& program, const std::string& keys) {
    program.send(keys);
    return program.read_until_quiet();
}

std::vector<std::string> bash() {
    return {"bash", "--norc", "--noprofile", "-i"};
}
const std::vector<std::string> bash_settings = {"PS1=$ ", "LANG=C.UTF-8"};

// The screen of the run, which the platform's repaints redraw.
Screen* repainted = nullptr;

int repaint_handler(int type, int, int) {
    if ((type == EVT_SHOW || type == EVT_REPAINT) && repainted) repainted->redraw();
    return 1;
}

class Screen_Run {
public:
    explicit Screen_Run(const std::string& settings) {
        sim::reset();
        fake::clear();
        sim::start(repaint_handler);
        root.write_config("font_name: DejaVu Sans Mono\nfont_size: " + std::to_string(font_size) +
                          "\n" + settings);
        Config config(logger);
        emulated = config.emulating();
        if (emulated) {
            display = std::make_unique<Emulated_Screen>(messenger, config);
        } else {
            display = std::make_unique<Display>(messenger, config);
        }
        repainted = display.get();
        display->redraw();
        ifont* font = OpenFont("DejaVu Sans Mono", font_size, 1);
        SetFont(font, BLACK);
        cell_width = StringWidth("M");
        CloseFont(font);
    }

    int rows() const {
        return (ScreenHeight() - 2 * margin - (emulated ? key_row : 0)) / font_size;
    }
    int cols() const { return (ScreenWidth() - 2 * margin) / cell_width; }

    ~Screen_Run() {
        repainted = nullptr;
        sim::stop();
    }

    // Taken as one poll's output, and drawn when the screen asks for it.
    void output(const std::string& bytes) {
        display->add_text(bytes);
        sim::advance(0);
    }
    void settle() { sim::advance(quiet_ms); }
    Screen& screen() { return *display; }

    // The cells whose pixels differ in the working buffer from those of `before`.
    long changed_cells(const std::vector<int>& before) const {
        long changed = 0;
        for (int row = 0; row < rows(); ++row) {
            for (int col = 0; col < cols(); ++col) {
                if (cell_differs(before, row, col)) ++changed;
            }
        }
        return changed;
    }
    long long cell_area() const { return static_cast<long long>(cell_width) * font_size; }

    static std::vector<int> buffer() {
        std::vector<int> pixels;
        pixels.reserve(static_cast<size_t>(ScreenWidth()) * static_cast<size_t>(ScreenHeight()));
        for (int y = 0; y < ScreenHeight(); ++y) {
            for (int x = 0; x < ScreenWidth(); ++x) pixels.push_back(sim::buffer_pixel(x, y));
        }
        return pixels;
    }

private:
    bool cell_differs(const std::vector<int>& before, int row, int col) const {
        for (int y = margin + row * font_size; y < margin + (row + 1) * font_size; ++y) {
            for (int x = margin + col * cell_width; x < margin + (col + 1) * cell_width; ++x) {
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(ScreenWidth()) +
                                  static_cast<size_t>(x);
                if (before[at] != sim::buffer_pixel(x, y)) return true;
            }
        }
        return false;
    }

    Temp_Root root;
    Logger logger;
    Fake_Messenger messenger;
    std::unique_ptr<Screen> display;
    bool emulated = false;
    int cell_width = 1;
};

void report(benchmark::State& state, const sim::Panel_Totals& totals, const std::string& prefix) {
    const double screen = static_cast<double>(ScreenWidth()) * ScreenHeight();
    state.counters[prefix + "panel_ms"] = static_cast<double>(totals.panel_ms);
    state.counters[prefix + "busy_ms"] = static_cast<double>(totals.busy_ms);
    state.counters[prefix + "updates"] = totals.updates;
    state.counters[prefix + "grey_updates"] = totals.greyscale_updates;
    state.counters[prefix + "updated_%"] =
        100.0 * static_cast<double>(totals.updated_area) / screen;
    state.counters[prefix + "flashed_%"] =
        100.0 * static_cast<double>(totals.flashed_area) / screen;
    state.counters[prefix + "blocked_ms"] = static_cast<double>(totals.blocked_ms);
}

// Long enough for what waited for its place to go out, short of the greys' restore.
constexpr int waiting_ms = 1000;

// Replays what the program wrote before, lets the screen settle, then the
// action's output: the panel's totals of the action, and of the action with
// what the quiet after it brings.
void measure_emulated(benchmark::State& state, const Recorder& record) {
    for (auto _ : state) {
        Screen_Run run("emulation: vt\n");
        const Recording recording = record();
        run.output(recording.before);
        run.settle();
        const std::vector<int> before = Screen_Run::buffer();
        sim::reset_panel_totals();
        run.output(recording.action);
        const sim::Panel_Totals action = sim::panel_totals();
        const long changed = run.changed_cells(before);
        sim::advance(waiting_ms);
        const sim::Panel_Totals waited = sim::panel_totals();
        run.settle();
        report(state, action, "");
        report(state, waited, "1s_");
        report(state, sim::panel_totals(), "quiet_");
        const double screen = static_cast<double>(ScreenWidth()) * ScreenHeight();
        const double changed_area = static_cast<double>(changed * run.cell_area());
        state.counters["changed_%"] = 100.0 * changed_area / screen;
        state.counters["area/changed"] =
            changed ? static_cast<double>(action.updated_area) / changed_area : 0;
        state.counters["1s_area/changed"] =
            changed ? static_cast<double>(waited.updated_area) / changed_area : 0;
    }
}

// The keyboard, opened over the screen and answered as the application does:
// the screen waits while it is open and, once it closes, takes the echo of
// what was confirmed.
Screen* keyboard_screen = nullptr;
bool keyboard_echoes = false;
char keyboard_buffer[256];
irect keyboard_area{};

void keyboard_closed(char* text) {
    keyboard_screen->suspend_redraws(false, keyboard_area);
    if (text && keyboard_echoes) keyboard_screen->add_text(std::string(text) + "\n");
}

void open_keyboard(Screen& screen, bool echoes) {
    keyboard_screen = &screen;
    keyboard_echoes = echoes;
    keyboard_buffer[0] = '\0';
    screen.suspend_redraws(true, irect{});
    OpenKeyboard("Enter shell command", keyboard_buffer, 255, 0, keyboard_closed);
    GetKeyboardRect(&keyboard_area);
}

// A file of text longer than the screen, removed with the object.
class Text_File {
public:
    Text_File() {
        std::string name = "/tmp/quenda-panel-bench-XXXXXX";
        const int fd = mkstemp(name.data());
        if (fd >= 0) close(fd);
        path = name;
        std::ofstream out(path);
        for (int n = 1; n <= 100; ++n) {
            out << "line " << n << " of a file that vi shows, with words to fill it\n";
        }
    }
    ~Text_File() { unlink(path.c_str()); }
    std::string path;
};

Recording at_bash_prompt(const std::string& command, const std::string& action_keys) {
    bench::Pty_Program shell(bash(), 39, 56, bash_settings);
    Recording recording;
    recording.before = shell.read_until("$ ");
    recording.before += answer(shell, command);
    if (!action_keys.empty()) recording.action = answer(shell, action_keys);
    return recording;
}

void BM_EmulatedTypeAtBashPrompt(benchmark::State& state) {
    measure_emulated(state, [] { return at_bash_prompt("seq 1 20\r", "a"); });
}
BENCHMARK(BM_EmulatedTypeAtBashPrompt)->Iterations(1)->Unit(benchmark::kMillisecond);

// BusyBox's vi (the reader's) and Debian's vim, whose ruler on the last row
// changes with the cursor.
void BM_EmulatedInsertInVi(benchmark::State& state) {
    const bool vim = state.range(0) == 1;
    measure_emulated(state, [vim] {
        const Text_File file;
        bench::Pty_Program vi(vim ? std::vector<std::string>{"vim", file.path}
                                  : std::vector<std::string>{"busybox", "vi", file.path},
                              39, 56, {"HOME=/nonexistent"});
        Recording recording;
        recording.before = vi.read_until_quiet();
        recording.before += answer(vi, "3Gwi");
        recording.action = answer(vi, "x");
        return recording;
    });
}
BENCHMARK(BM_EmulatedInsertInVi)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmulatedTopEachSecond(benchmark::State& state) {
    measure_emulated(state, [] {
        bench::Pty_Program top({"busybox", "top", "-d", "1"}, 39, 56);
        Recording recording;
        recording.before = top.read_until_quiet();
        recording.action = top.read_until_quiet();
        return recording;
    });
}
BENCHMARK(BM_EmulatedTopEachSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmulatedLsScrolls(benchmark::State& state) {
    measure_emulated(state, [] { return at_bash_prompt("seq 1 60\r", "ls /\r"); });
}
BENCHMARK(BM_EmulatedLsScrolls)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmulatedProgressBar(benchmark::State& state) {
    measure_emulated(state, [] {
        bench::Pty_Program shell(bash(), 39, 56, bash_settings);
        Recording recording;
        recording.before = shell.read_until("$ ");
        shell.send("for i in 1 2 3; do printf '\\rloading %d/3' $i; sleep 1; done; echo\r");
        recording.before += shell.read_until("loading 1/3");
        recording.action = shell.read_until("loading 2/3");
        return recording;
    });
}
BENCHMARK(BM_EmulatedProgressBar)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opened and cancelled over a screen of output: nothing changed but what it covered.
void BM_EmulatedKeyboardOpenedAndClosed(benchmark::State& state) {
    for (auto _ : state) {
        Screen_Run run("emulation: vt\n");
        run.output(at_bash_prompt("seq 1 20\r", "").before);
        run.settle();
        sim::reset_panel_totals();
        open_keyboard(run.screen(), false);
        irect keyboard{};
        GetKeyboardRect(&keyboard);
        sim::keyboard_cancel();
        const sim::Panel_Totals action = sim::panel_totals();
        run.settle();
        report(state, action, "");
        report(state, sim::panel_totals(), "quiet_");
        const double screen = static_cast<double>(ScreenWidth()) * ScreenHeight();
        state.counters["keyboard_%"] = 100.0 * keyboard.w * keyboard.h / screen;
    }
}
BENCHMARK(BM_EmulatedKeyboardOpenedAndClosed)->Iterations(1)->Unit(benchmark::kMillisecond);

// What a command prints, through a pseudo-terminal as the shell's output comes.
std::string output_of(const std::string& command) {
    bench::Pty_Program shell({"sh", "-c", command}, 24, 80);
    return shell.read_until_quiet();
}

// The plain text: a screen a third full, then the action.
void measure_plain(benchmark::State& state, const std::function<void(Screen_Run&)>& action) {
    for (auto _ : state) {
        Screen_Run run("");
        run.output(output_of("seq 1 12"));
        run.settle();
        const std::vector<int> before = Screen_Run::buffer();
        sim::reset_panel_totals();
        action(run);
        const sim::Panel_Totals totals = sim::panel_totals();
        const long changed = run.changed_cells(before);
        sim::advance(waiting_ms);
        const sim::Panel_Totals waited = sim::panel_totals();
        run.settle();
        report(state, totals, "");
        report(state, waited, "1s_");
        report(state, sim::panel_totals(), "quiet_");
        const double changed_area = static_cast<double>(changed * run.cell_area());
        state.counters["1s_area/changed"] =
            changed ? static_cast<double>(waited.updated_area) / changed_area : 0;
    }
}

void BM_PlainLs(benchmark::State& state) {
    const std::string listing = output_of("ls /");
    measure_plain(state, [&](Screen_Run& run) { run.output(listing); });
}
BENCHMARK(BM_PlainLs)->Iterations(1)->Unit(benchmark::kMillisecond);

// A long file, shown one tick of 4 KiB at a time as it comes from the shell.
void BM_PlainCatLongFile(benchmark::State& state) {
    const std::string text = output_of("cat /usr/share/common-licenses/GPL-3");
    measure_plain(state, [&](Screen_Run& run) {
        for (size_t at = 0; at < text.size(); at += 4096) run.output(text.substr(at, 4096));
    });
}
BENCHMARK(BM_PlainCatLongFile)->Iterations(1)->Unit(benchmark::kMillisecond);

// The keyboard opened, a command confirmed and echoed, and its one line of answer.
void BM_PlainTypeCommand(benchmark::State& state) {
    measure_plain(state, [](Screen_Run& run) {
        open_keyboard(run.screen(), true);
        sim::keyboard_type("echo hello");
        sim::keyboard_confirm();
        run.output("hello\n");
    });
}
BENCHMARK(BM_PlainTypeCommand)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

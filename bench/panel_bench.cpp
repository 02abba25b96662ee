// What the panel spends on what a person does: the time of the e-ink panel's
// updates in the simulator's model, the area they cover and the area they
// flash, per action, for the emulated screen and the plain text. The
// programs' output is that of real programs (bash, BusyBox's vi and top, ls)
// recorded on a pseudo-terminal of the screen's grid, and replayed into the
// screen as one tick of output each.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "pty_program.h"
#include "screen/screen.h"
#include "screen_run.h"
#include "sim.h"

namespace {

using bench::Screen_Run;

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
        const bench::Text_File file;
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

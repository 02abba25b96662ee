// What the panel does over the time of an action, with the library's queue
// modelled: real programs' output recorded on a pseudo-terminal with the time
// of each read, and the keys that caused it with theirs, replayed into the
// screen under the simulator's manual clock. Per action and screen: the time
// the library held the terminal in update calls, the update calls from one
// redraw to the next, the area updated against the cells each redraw
// changed, and the time from a key's write to the next update call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "pty_program.h"
#include "screen_run.h"
#include "sim.h"

namespace {

using bench::Screen_Run;
using bench::Timed_Bytes;
using std::chrono::milliseconds;

// After the last event, long enough for what waits to go out, short of the
// greyscale restore that a quiet moment of 1.5 s brings.
constexpr int tail_ms = 600;

struct Timed_Action {
    std::string before;               // what the program wrote before the action
    std::vector<Timed_Bytes> keys;    // what the user sent, when
    std::vector<Timed_Bytes> output;  // what the program wrote, when
    long span_ms = 0;
    bool commands = false;  // keys the plain view shows itself, as commands
};

// The plain view's shell does not echo: it shows the command itself.
std::vector<std::string> shell(bool echoes) {
    if (echoes) return {"bash", "--norc", "--noprofile", "-i"};
    return {"sh", "-c", "stty -echo; exec sh -i"};
}
const std::vector<std::string> shell_settings = {"PS1=$ ", "LANG=C.UTF-8", "HOME=/nonexistent"};

std::vector<Timed_Bytes> keys_apart(const std::vector<std::string>& keys, long first_ms,
                                    long apart_ms) {
    std::vector<Timed_Bytes> timed;
    for (std::size_t n = 0; n < keys.size(); ++n) {
        timed.push_back(Timed_Bytes{first_ms + static_cast<long>(n) * apart_ms, keys[n]});
    }
    return timed;
}

Timed_Action at_prompt(bool echoes, const std::vector<Timed_Bytes>& keys, long span_ms) {
    bench::Pty_Program program(shell(echoes), 39, 56, shell_settings);
    Timed_Action action;
    action.before = program.read_until("$ ");
    action.before += program.read_until_quiet(milliseconds(100), milliseconds(500));
    action.keys = keys;
    action.span_ms = span_ms;
    action.commands = !echoes;
    action.output = program.play(keys, milliseconds(span_ms));
    return action;
}

Timed_Action typing(bool echoes) {
    std::vector<std::string> keys;
    for (char c = 'a'; c < 'a' + 10; ++c) {
        // The plain view sends what the keyboard confirmed, a command a line.
        keys.push_back(echoes ? std::string(1, c) : "echo " + std::string(1, c) + "\n");
    }
    return at_prompt(echoes, keys_apart(keys, 0, 50), 1000);
}

Timed_Action progress_bar(bool echoes) {
    const std::string command =
        "for i in $(seq 1 20); do printf '\\rloading %d/20' $i; sleep 0.1; done; echo";
    return at_prompt(echoes, {Timed_Bytes{0, command + (echoes ? "\r" : "\n")}}, 2500);
}

Timed_Action top(bool) {
    bench::Pty_Program program({"busybox", "top", "-d", "1"}, 39, 56);
    Timed_Action action;
    action.before = program.read_until_quiet();
    action.span_ms = 10000;
    action.output = program.play({}, milliseconds(action.span_ms));
    return action;
}

Timed_Action ls_usr(bool echoes) {
    return at_prompt(echoes, {Timed_Bytes{0, std::string("ls -R /usr") + (echoes ? "\r" : "\n")}},
                     4000);
}

// Down to a line, a word inserted letter by letter, then a line deleted below.
Timed_Action vim_editing(bool) {
    const bench::Text_File file;
    bench::Pty_Program vim({"vim", "-u", "NONE", file.path}, 39, 56, {"HOME=/nonexistent"});
    Timed_Action action;
    action.before = vim.read_until_quiet();
    action.keys = keys_apart({"5G", "w", "i", "n", "e", "w", " ", "\x1b", "j", "d", "d"}, 0, 150);
    action.span_ms = 11 * 150 + 500;
    action.output = vim.play(action.keys, milliseconds(action.span_ms));
    return action;
}

struct Figures {
    std::vector<std::size_t> frames_at_redraw;  // the frames pushed before each redraw
    long changed_cells = 0;                     // summed over the redraws
};

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void replay(benchmark::State& state, bool emulated,
            const std::function<Timed_Action(bool)>& record) {
    for (auto _ : state) {
        Screen_Run run(emulated ? "emulation: vt\n" : "");
        const Timed_Action action = record(emulated);
        run.output(action.before);
        run.settle();
        sim::reset_panel_totals();
        const std::size_t first_frame = sim::frames().size();
        Figures figures;
        std::vector<int> shown = Screen_Run::buffer();
        run.after_redraw([&](std::size_t frames_before) {
            figures.frames_at_redraw.push_back(frames_before);
            figures.changed_cells += run.changed_cells_on_rows(shown);
            shown = Screen_Run::buffer();
        });

        const long start = sim::now_ms();
        const auto advance_to = [&](long at) {
            const long now = sim::now_ms() - start;
            if (at > now) sim::advance(static_cast<int>(at - now));
        };
        std::size_t key = 0;
        const auto keys_until = [&](long at) {
            for (; key < action.keys.size() && action.keys[key].at_ms <= at; ++key) {
                advance_to(action.keys[key].at_ms);
                run.screen().user_wrote(action.commands ? action.keys[key].bytes : std::string());
                sim::advance(0);
            }
        };
        for (const Timed_Bytes& out : action.output) {
            keys_until(out.at_ms);
            advance_to(out.at_ms);
            run.screen().add_text(out.bytes);
            sim::advance(0);
        }
        keys_until(action.span_ms);
        const long last_key = action.keys.empty() ? 0 : action.keys.back().at_ms;
        const long last_output = action.output.empty() ? 0 : action.output.back().at_ms;
        advance_to(std::max(last_key, last_output) + tail_ms);
        const sim::Panel_Totals totals = sim::panel_totals();
        const std::vector<sim::Frame>& frames = sim::frames();
        run.after_redraw(nullptr);

        figures.frames_at_redraw.push_back(frames.size());
        std::size_t most = 0;
        for (std::size_t n = 0; n + 1 < figures.frames_at_redraw.size(); ++n) {
            most = std::max(most, figures.frames_at_redraw[n + 1] - figures.frames_at_redraw[n]);
        }
        std::vector<double> echoes;
        for (const Timed_Bytes& k : action.keys) {
            const long at = start + k.at_ms;
            const auto next =
                std::find_if(frames.begin() + static_cast<long>(first_frame), frames.end(),
                             [&](const sim::Frame& frame) { return frame.update.start_ms >= at; });
            if (next != frames.end())
                echoes.push_back(static_cast<double>(next->update.start_ms - at));
        }
        const double changed_area =
            static_cast<double>(figures.changed_cells) * static_cast<double>(run.cell_area());
        const std::size_t redraws = figures.frames_at_redraw.size() - 1;
        state.counters["held_ms"] = static_cast<double>(totals.blocked_ms);
        state.counters["redraws"] = static_cast<double>(redraws);
        state.counters["updates"] = static_cast<double>(totals.updates);
        state.counters["most_updates_a_redraw"] = static_cast<double>(most);
        state.counters["area/changed"] =
            changed_area > 0 ? static_cast<double>(totals.updated_area) / changed_area : 0;
        if (!echoes.empty()) {
            state.counters["key_to_update_median_ms"] = median(echoes);
            state.counters["key_to_update_max_ms"] =
                *std::max_element(echoes.begin(), echoes.end());
        }
    }
}

void register_actions() {
    const struct {
        const char* name;
        Timed_Action (*record)(bool);
    } actions[] = {
        {"Typing", typing}, {"ProgressBar", progress_bar}, {"Top10s", top},
        {"LsRUsr", ls_usr}, {"VimEditing", vim_editing},
    };
    for (const auto& action : actions) {
        for (const bool emulated : {true, false}) {
            const std::string name =
                std::string("BM_Timed") + action.name + (emulated ? "/emulated" : "/plain");
            const auto record = action.record;
            benchmark::RegisterBenchmark(
                name.c_str(), [=](benchmark::State& state) { replay(state, emulated, record); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

[[maybe_unused]] const bool registered = (register_actions(), true);

}  // namespace

// The reader's life around the terminal, on both kinds of screen with a real
// shell: hidden, it reads the shell but draws nothing and writes what it keeps;
// back, it repaints once; standby is kept off while a command runs; the
// history and the keyboard tell the shell from the program it runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/event_handler.h"

namespace {

const char* const state_file = "system/share/quenda/quenda.state";
const char* const history_file = "system/share/quenda/quenda.cmd";

bool exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

class Life_Test : public App_Test, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override { sim::stop(); }

    void start(const std::string& more = "") {
        configure("/bin/sh", std::string("emulation: ") + GetParam() + "\n" + more);
        sim::start(event_handler);
    }

    // Types a line on the keyboard that a tap in the text opens, and confirms it.
    static void run(const std::string& line) {
        sim::send_event(EVT_POINTERDOWN, 300, 300);
        sim::send_event(EVT_POINTERUP, 300, 300);
        ASSERT_TRUE(sim::keyboard_open());
        sim::keyboard_erase();
        sim::keyboard_type(line);
        sim::keyboard_confirm();
    }

    // Runs the clock for a while after the condition, so the shell's output is read.
    bool settle_after(const std::function<bool()>& condition) {
        if (!pump_until(condition)) return false;
        sim::advance(2000);
        return true;
    }

    static bool overlap(const sim::Update& a, const sim::Update& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }

    // The return from hiding draws the output that came meanwhile, in one
    // repaint: updates that never cover a pixel twice, none of them full,
    // and none after them.
    void expect_one_repaint_after(int back_event, const std::string& hidden_output) {
        const size_t before = sim::frames().size();
        sim::send_event(back_event, 0, 0);
        const std::vector<sim::Frame>& frames = sim::frames();
        ASSERT_GT(frames.size(), before) << "nothing was repainted";
        EXPECT_TRUE(frames.back().draws(hidden_output));
        for (size_t i = before; i < frames.size(); ++i) {
            EXPECT_NE(frames[i].update.kind, sim::Update::Kind::Full) << "a flash";
            for (size_t j = before; j < i; ++j) {
                EXPECT_FALSE(overlap(frames[i].update, frames[j].update)) << "drawn twice";
            }
        }
        const size_t repainted = frames.size();
        sim::advance(3000);
        EXPECT_EQ(sim::frames().size(), repainted) << "a second repaint";
    }
};

TEST_P(Life_Test, HiddenItReadsTheShellAndDrawsNothingAndItsReturnRepaintsOnce) {
    start();
    const struct {
        int away;
        int back;
    } pairs[] = {{EVT_HIDE, EVT_SHOW}, {EVT_BACKGROUND, EVT_FOREGROUND}};
    int round = 0;
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.away);
        const std::string marker = root.file("marker" + std::to_string(round));
        const std::string output = "while-away-" + std::to_string(round++);
        // In the background: the shell's prompt comes at once, and nothing after the marker.
        run("(sleep 1; echo " + output + " | tr l L; touch " + marker + ") &");
        ASSERT_TRUE(pump_until([] { return frame_draws("sleep 1"); }));
        sim::send_event(pair.away, 0, 0);
        const size_t hidden_at = sim::frames().size();
        ASSERT_TRUE(settle_after([&] { return exists(marker); }));
        EXPECT_EQ(sim::frames().size(), hidden_at) << "drawn while hidden";
        expect_one_repaint_after(pair.back, "whiLe" + output.substr(5));
    }
}

TEST_P(Life_Test, AnOrdinaryRepaintIsNoReturn) {
    start();
    run("echo first-$((1+1))");
    ASSERT_TRUE(settle_after([] { return frame_draws("first-2"); }));
    const size_t before = sim::frames().size();
    sim::send_event(EVT_SHOW, 0, 0);
    ASSERT_EQ(sim::frames().size(), before + 1) << "the platform's repaint: the whole screen";
    EXPECT_EQ(sim::frames().back().update.w, screen_width);
    EXPECT_EQ(sim::frames().back().update.h, screen_height);
}

TEST_P(Life_Test, HidingAndSavingStateWriteTheSettingStillPending) {
    int size = 24;
    for (const int event : {EVT_HIDE, EVT_BACKGROUND, EVT_SAVESTATE}) {
        SCOPED_TRACE(event);
        start();
        std::remove(root.file(state_file).c_str());
        sim::send_event(EVT_KEYREPEAT, IV_KEY_NEXT, 1);  // a larger font, written a second later
        EXPECT_FALSE(exists(root.file(state_file)));
        sim::send_event(event, 0, 0);
        EXPECT_TRUE(exists(root.file(state_file)));
        // The root stays: each start takes the size the one before kept.
        EXPECT_NE(root.read(state_file).find("font_size: " + std::to_string(++size) + "\n"),
                  std::string::npos)
            << root.read(state_file);
        sim::stop();
        sim::reset(screen_width, screen_height);
    }
}

TEST_P(Life_Test, StandbyIsPreventedWhileACommandRunsAndAllowedAtThePrompt) {
    start();
    run("echo ready-$((1+1))");  // a builtin: the shell keeps the terminal
    ASSERT_TRUE(settle_after([] { return frame_draws("ready-2"); }));
    EXPECT_TRUE(sim::standby_allowed());
    EXPECT_EQ(sim::sleepmode_calls(), 0) << "nothing changed";
    run("sleep 2");
    ASSERT_TRUE(pump_until([] { return !sim::standby_allowed(); }));
    ASSERT_TRUE(pump_until([] { return sim::standby_allowed(); }));
    sim::advance(2000);
    EXPECT_EQ(sim::sleepmode_calls(), 2) << "called on a change only";
}

TEST_P(Life_Test, KeepAwakeAlwaysHoldsStandbyOffForTheSession) {
    start("keep_awake: always\n");
    EXPECT_FALSE(sim::standby_allowed());
    run("echo done-$((2+3))");
    ASSERT_TRUE(settle_after([] { return frame_draws("done-5"); }));
    EXPECT_FALSE(sim::standby_allowed());
    EXPECT_EQ(sim::sleepmode_calls(), 1);
    sim::stop();
    EXPECT_TRUE(sim::standby_allowed()) << "given back at the end";
}

TEST_P(Life_Test, KeepAwakeNeverLeavesStandbyAlone) {
    start("keep_awake: never\n");
    run("sleep 1; echo slept-$((3+4))");
    ASSERT_TRUE(settle_after([] { return frame_draws("slept-7"); }));
    EXPECT_EQ(sim::sleepmode_calls(), 0);
}

TEST_P(Life_Test, TextForARunningProgramIsNoCommandToKeep) {
    start();
    run("cat");
    ASSERT_TRUE(pump_until([] { return !sim::standby_allowed(); }))
        << "cat never held the terminal";
    sim::send_event(EVT_POINTERDOWN, 300, 300);
    sim::send_event(EVT_POINTERUP, 300, 300);
    ASSERT_TRUE(sim::keyboard_open());
    EXPECT_EQ(sim::keyboard_title(), "Text for the running program");
    sim::keyboard_erase();
    sim::keyboard_type("a line for cat");
    sim::keyboard_confirm();
    ASSERT_TRUE(pump_until([] { return frame_draws("a line for cat"); }));
    const std::string history = root.read(history_file);
    EXPECT_NE(history.find("cat\n"), std::string::npos);
    EXPECT_EQ(history.find("a line for cat"), std::string::npos);
}

TEST_P(Life_Test, AtThePromptTheKeyboardIsForAShellCommand) {
    start();
    run("echo ready-$((1+1))");
    ASSERT_TRUE(settle_after([] { return frame_draws("ready-2"); }));
    sim::send_event(EVT_POINTERDOWN, 300, 300);
    sim::send_event(EVT_POINTERUP, 300, 300);
    ASSERT_TRUE(sim::keyboard_open());
    EXPECT_EQ(sim::keyboard_title(), "Enter shell command (or 'exit' to quit)");
    sim::keyboard_cancel();
}

INSTANTIATE_TEST_SUITE_P(Screens, Life_Test, ::testing::Values("none", "vt"), [](const auto& info) {
    return std::string(info.param) == "vt" ? "Emulated" : "Plain";
});

}  // namespace

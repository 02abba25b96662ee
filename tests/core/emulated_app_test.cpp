// The whole application on the emulated screen with a real shell: the
// terminal echoes what is typed (the application adds nothing), the
// keyboard opens empty, the shell has TERM and the grid's size, and the
// row of keys reaches the shell.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "core/event_handler.h"

namespace {

class Emulated_App_Test : public App_Test {
protected:
    void TearDown() override { sim::stop(); }

    void start(const std::string& more = "") {
        configure("/bin/sh", "emulation: vt\n" + more);
        sim::start(event_handler);
    }

    // Types a line on the keyboard that a tap in the text opens, and confirms it.
    static void run(const std::string& line) {
        sim::send_event(EVT_POINTERDOWN, 300, 300);
        sim::send_event(EVT_POINTERUP, 300, 300);
        ASSERT_TRUE(sim::keyboard_open());
        sim::keyboard_type(line);
        sim::keyboard_confirm();
    }

    static int strings_holding(const std::string& text) {
        int count = 0;
        for (const sim::Draw_Call& call : sim::last_frame()->calls) {
            if (call.kind == sim::Draw_Call::Kind::String &&
                call.text.find(text) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }
};

TEST_F(Emulated_App_Test, TheShellSeesTheGridAndTheTerminalType) {
    // 600 x 800 with sim:mono 24: cells of 14 by 24, (800 - 20 - 56) / 24 rows.
    start("term: vt100\n");
    run("echo \"size-$(stty size)-$TERM\"");
    EXPECT_TRUE(pump_until([] { return frame_draws("size-30 41-vt100"); }));
}

TEST_F(Emulated_App_Test, WhatIsTypedIsShownOnceByTheTerminalsEcho) {
    root.write("system/share/quenda/quenda.cmd", "echo from-history\n");
    start();
    run("echo typed-"
        "once");
    ASSERT_TRUE(pump_until([] { return frame_draws("typed-once"); }));
    pump_until([] { return false; }, 300);
    EXPECT_EQ(strings_holding("echo typed-once"), 1);
    EXPECT_EQ(strings_holding("typed-once"), 2) << "the echoed command and its output";

    sim::send_event(EVT_POINTERDOWN, 300, 300);
    sim::send_event(EVT_POINTERUP, 300, 300);
    EXPECT_EQ(sim::keyboard_text(), "") << "the keyboard opens empty";
    sim::keyboard_cancel();
}

TEST_F(Emulated_App_Test, APasswordTypedWithoutEchoIsNeitherKeptNorLogged) {
    start();
    sim::send_event(EVT_POINTERDOWN, 590, 10);  // the top-right corner: recording on
    sim::send_event(EVT_POINTERUP, 590, 10);
    run("stty -echo; read word; stty echo; echo \"got-${#word}\"");
    pump_until([] { return false; }, 500);
    run("hunter2");
    ASSERT_TRUE(pump_until([] { return frame_draws("got-7"); }));
    sim::stop();

    const std::string history = root.read("system/share/quenda/quenda.cmd");
    EXPECT_NE(history.find("stty -echo"), std::string::npos);
    EXPECT_EQ(history.find("hunter2"), std::string::npos);
    const std::string log = root.read("system/share/quenda/quenda.log");
    EXPECT_NE(log.find("got-7"), std::string::npos) << "the log records the output";
    EXPECT_EQ(log.find("hunter2"), std::string::npos);
}

TEST_F(Emulated_App_Test, ControlCFromTheMenuIsEchoedByTheTerminalAlone) {
    start();
    // Stopped before or after its exec, the program ends either way.
    run("sh -c 'echo sleep-\"\"started; exec sleep 20'");
    ASSERT_TRUE(pump_until([] { return frame_draws("sleep-started"); }));
    sim::send_event(EVT_KEYRELEASE, IV_KEY_PREV, 0);
    ASSERT_TRUE(sim::menu_choose_path("Send CTRL > ^C"));
    run("echo after-"
        "stop");
    ASSERT_TRUE(pump_until([] { return frame_draws("after-stop"); }));
    EXPECT_EQ(strings_holding("^C"), 1);
}

TEST_F(Emulated_App_Test, TheRowOfKeysReachesTheShell) {
    start();
    run("cat -v");
    pump_until([] { return false; }, 300);
    // Escape, then Enter, on the keys along the bottom of the 600 pixels.
    sim::send_event(EVT_POINTERDOWN, 10, 790);
    sim::send_event(EVT_POINTERUP, 10, 790);
    sim::send_event(EVT_POINTERDOWN, 520, 790);
    sim::send_event(EVT_POINTERUP, 520, 790);
    EXPECT_TRUE(pump_until([] { return strings_holding("^[") == 2; }))
        << "the terminal's echo and cat's line";
    EXPECT_FALSE(sim::keyboard_open());
}

TEST_F(Emulated_App_Test, AltAndTheFunctionKeysReachAProgramAsATerminalsWould) {
    start();
    run("cat -v");
    pump_until([] { return false; }, 300);
    // On 600 pixels: eleven keys of 54 or 55, then twelve of 50 after Fn.
    const auto tap = [](int x) {
        sim::send_event(EVT_POINTERDOWN, x, 790);
        sim::send_event(EVT_POINTERUP, x, 790);
    };
    tap(190);  // Alt
    tap(300);  // Left
    tap(570);  // Fn
    tap(475);  // F10
    tap(570);  // Fn: F11, F12 and the paging keys
    tap(570);  // Fn: back
    tap(520);  // Enter
    EXPECT_TRUE(pump_until([] { return strings_holding("^[[1;3D^[[21~") == 2; }))
        << "the terminal's echo and cat's line";

    tap(190);  // Alt, then a letter on the keyboard
    run("x");
    EXPECT_TRUE(pump_until([] { return strings_holding("^[x") == 2; }));
}

TEST_F(Emulated_App_Test, TypeSendsTextWithoutEnterSoThatTabCompletes) {
    configure("/bin/bash", "emulation: vt\n");
    sim::start(event_handler);
    pump_until([] { return false; }, 300);
    sim::send_event(EVT_POINTERDOWN, 240, 790);  // Type, on 600 pixels
    sim::send_event(EVT_POINTERUP, 240, 790);
    ASSERT_TRUE(sim::keyboard_open());
    EXPECT_EQ(sim::keyboard_title(), "Text to send as it is, without Enter");
    sim::keyboard_type("ech\t");
    sim::keyboard_confirm();
    pump_until([] { return false; }, 300);
    run("tab-"
        "done");
    EXPECT_TRUE(pump_until([] {
        for (const sim::Draw_Call& call : sim::last_frame()->calls) {
            if (call.kind == sim::Draw_Call::Kind::String && call.text == "tab-done") return true;
        }
        return false;
    })) << "bash completed ech to echo, and echo ran";
}

}  // namespace

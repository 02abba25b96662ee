// A whole application under the simulator's manual clock, with a storage
// root of its own and a real shell.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "screen/update_queue.h"
#include "sim.h"
#include "support/temp_root.h"

class App_Test : public ::testing::Test {
protected:
    static constexpr int screen_width = 600;
    static constexpr int screen_height = 800;

    void SetUp() override { sim::reset(screen_width, screen_height); }

    // A configuration with a known font and shell, plus any further lines.
    void configure(const std::string& shell, const std::string& more = "") {
        root.write_config("font_name: sim:mono\nshell: " + shell + "\n" + more);
    }

    // Runs the manual clock until the condition holds or a real deadline
    // passes; the shell is a real process, so its output takes real time.
    bool pump_until(const std::function<bool()>& condition, int deadline_ms = 10000) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline_ms);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            sim::advance(100);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Delivers a pending repaint and lets the updates it sent, and those that
    // waited for their place on the panel, go out and end.
    static void settle_panel() {
        sim::advance(0);
        for (int n = 0; n < 3; ++n)
            sim::advance(Waveform_Times{}.full_ms + Update_Queue::settle_ms);
    }

    static bool frame_draws(const std::string& text) {
        const sim::Frame* frame = sim::last_frame();
        return frame && frame->draws(text);
    }

    Temp_Root root;
};

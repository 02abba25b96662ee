// The whole application under the manual clock with a shell that prints
// nothing: the first frame is pushed as it starts, and after a quiet spell
// the user's key, tap or answer to a dialog brings the usual polling back,
// and a command written to the shell has its answer looked for at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "app_fixture.h"
#include "core/event_handler.h"

namespace {

long next_poll_in() {
    return sim::timer_due("quenda_timer") - sim::now_ms();
}

class App_Cadence_Test : public App_Test {
protected:
    void TearDown() override { sim::stop(); }

    void start_silent(const std::string& emulation = "none") {
        root.write("bin/silent", "#!/bin/sh\nexec sleep 30\n");
        ASSERT_EQ(chmod(root.file("bin/silent").c_str(), 0755), 0);
        configure(root.file("bin/silent"), "check_interval: 100\nemulation: " + emulation + "\n");
        sim::start(event_handler);
    }

    static void tap() {
        sim::send_event(EVT_POINTERDOWN, 300, 300);
        sim::send_event(EVT_POINTERUP, 300, 300);
    }
};

TEST_F(App_Cadence_Test, TheFirstFrameIsPushedAtTheStart) {
    for (const char* emulation : {"none", "vt"}) {
        sim::reset(screen_width, screen_height);
        start_silent(emulation);
        EXPECT_EQ(sim::now_ms(), 0);
        EXPECT_EQ(sim::frames().size(), 1u) << emulation;
        sim::stop();
    }
}

struct Act {
    const char* name;
    std::function<void()> before_quiet;  // what the user did before the quiet spell
    std::function<void()> act;
    long poll_in;  // the next poll's delay after the act
};

TEST_F(App_Cadence_Test, TheUsersActEndsTheSlowPolling) {
    const Act acts[] = {
        {"a key", [] {}, [] { sim::send_event(EVT_KEYPRESS, IV_KEY_NEXT, 0); }, 100},
        {"a tap", [] {}, tap, 100},
        {"a command typed on a keyboard opened before the spell", tap,
         [] {
             sim::keyboard_type("true");
             sim::keyboard_confirm();
         },
         1},
        {"a keyboard closed unanswered", tap, [] { sim::keyboard_cancel(); }, 100},
    };
    for (const Act& act : acts) {
        sim::reset(screen_width, screen_height);
        start_silent();
        act.before_quiet();
        while (sim::now_ms() < 10000) sim::advance(100);
        sim::advance(1000);
        ASSERT_EQ(next_poll_in(), 1000) << act.name;
        act.act();
        EXPECT_EQ(next_poll_in(), act.poll_in) << act.name;
        sim::stop();
    }
}

}  // namespace

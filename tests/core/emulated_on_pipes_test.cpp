// The emulated screen asked for where the system refuses a pseudo-terminal:
// this binary wraps posix_openpt so that every one is refused for lack of
// permission, and the shell runs on pipes.
#include <cerrno>
#include <string>

#include "app_fixture.h"
#include "core/event_handler.h"

extern "C" int __wrap_posix_openpt(int) {
    errno = EACCES;
    return -1;
}

namespace {

class Emulated_On_Pipes_Test : public App_Test {
protected:
    void TearDown() override { sim::stop(); }
};

TEST_F(Emulated_On_Pipes_Test, TheTextIsShownPlainAndCommandsRunAsThere) {
    configure("/bin/sh", "emulation: vt\n");
    sim::start(event_handler);
    ASSERT_FALSE(sim::app_closed());
    sim::send_event(EVT_POINTERDOWN, 300, 300);
    sim::send_event(EVT_POINTERUP, 300, 300);
    sim::keyboard_type(
        "echo on-"
        "pipes");
    sim::keyboard_confirm();
    ASSERT_TRUE(pump_until([] { return frame_draws("on-pipes"); }));
    EXPECT_TRUE(frame_draws("echo on-pipes")) << "the plain text shows the command";
    EXPECT_FALSE(frame_draws("Esc")) << "no row of keys";
    const std::string log = root.read("system/share/quenda/quenda.log");
    EXPECT_NE(log.find("INFO: The emulated screen needs a pseudo-terminal: the text is shown "
                       "plain"),
              std::string::npos)
        << log;
}

}  // namespace

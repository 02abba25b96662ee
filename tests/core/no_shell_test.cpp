// The application when its shell cannot be started: this binary wraps
// posix_openpt so that every pseudo-terminal is refused.
#include <cerrno>

#include "app_fixture.h"
#include "core/event_handler.h"

extern "C" int __wrap_posix_openpt(int) {
    errno = EMFILE;
    return -1;
}

namespace {

class No_Shell_Test : public App_Test {};

TEST_F(No_Shell_Test, InitialisationAnswersOneAndLaterEventsZero) {
    configure("/bin/sh");
    sim::start(event_handler);
    EXPECT_TRUE(sim::app_closed());
    EXPECT_EQ(event_handler(EVT_SHOW, 0, 0), 0);
    EXPECT_EQ(event_handler(EVT_POINTERDOWN, 300, 400), 0);
    EXPECT_EQ(event_handler(EVT_KEYRELEASE, IV_KEY_MENU, 0), 0);
    EXPECT_EQ(event_handler(EVT_EXIT, 0, 0), 1);
    const std::string log = root.read("system/share/quenda/quenda.log");
    EXPECT_NE(log.find("ERROR: posix_openpt() failed: "), std::string::npos) << log;
}

}  // namespace

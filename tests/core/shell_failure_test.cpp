// The whole application when its shell cannot run, or fails right after its
// start: the framework's message box says which shell and why (and, when the
// configured one was refused, which it was and why, before the default's
// failure), the log has the same ERROR line, and the terminal closes once the
// box's time is up. A shell that prints and ends well, or fails later, closes
// the terminal at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app_fixture.h"
#include "core/event_handler.h"

namespace {

// How long the box shows, and a margin for the real time the start takes.
constexpr int box_ms = 5000;
constexpr int early_ms = 4000;

class Shell_Failure_Test : public App_Test {
protected:
    void TearDown() override { sim::stop(); }

    std::string write_shell(const std::string& name, const std::string& script, mode_t mode) {
        root.write("bin/" + name, script);
        const std::string path = root.file("bin/" + name);
        EXPECT_EQ(chmod(path.c_str(), mode), 0);
        return path;
    }

    std::string log() const { return root.read("system/share/quenda/quenda.log"); }
};

struct Failure_Case {
    const char* name;
    // Below the root, or absolute; null for the default, which is not on this machine.
    const char* shell;
    const char* script;  // the shell's file, or null for none
    const char* reason;  // the box's text, % standing for the configured shell
};

const char* const no_default = "Can't run shell '/bin/ash': No such file or directory";

const Failure_Case failure_cases[] = {
    {"the default shell is not there", nullptr, nullptr, no_default},
    {"a folder", "bin", nullptr,
     "Can't use shell '%' requested in configuration file: it is a folder; the default "
     "'/bin/ash' was tried instead: Can't run shell '/bin/ash': No such file or directory"},
    {"not there", "bin/missing", nullptr,
     "Can't use shell '%' requested in configuration file: No such file or directory; the "
     "default '/bin/ash' was tried instead: Can't run shell '/bin/ash': No such file or "
     "directory"},
    {"with an argument", "/bin/sh -l", nullptr,
     "Can't use shell '%' requested in configuration file: No such file or directory (shell "
     "takes the path of a program, without arguments); the default '/bin/ash' was tried "
     "instead: Can't run shell '/bin/ash': No such file or directory"},
    {"its interpreter is not there", "bin/orphan", "#!/nonexistent/interpreter\n",
     "Can't run shell '%': No such file or directory"},
    {"ends at once with a failure", "bin/failing", "#!/bin/sh\nexit 3\n",
     "Shell '%' exited with status 3 right after it started"},
    {"ends at once without printing", "bin/silent", "#!/bin/sh\nexit 0\n",
     "Shell '%' ended without printing anything right after it started"},
};

TEST_F(Shell_Failure_Test, TheMessageBoxSaysWhichShellAndWhyThenTheTerminalCloses) {
    for (const Failure_Case& c : failure_cases) {
        SCOPED_TRACE(c.name);
        const std::string shell = !c.shell            ? "/bin/ash"
                                  : c.shell[0] == '/' ? c.shell
                                                      : root.file(c.shell);
        const bool needs_no_default = std::string(c.reason).find("/bin/ash") != std::string::npos;
        if (needs_no_default && access("/bin/ash", F_OK) == 0) continue;
        sim::reset(screen_width, screen_height);
        root.write("bin/.folder", "");
        if (c.script) write_shell(c.shell + 4, c.script, 0755);
        if (c.shell) {
            configure(shell);
        } else {
            root.write_config("font_name: sim:mono\n");
        }
        sim::start(event_handler);
        ASSERT_TRUE(pump_until([] { return sim::message_open(); }, 3000));

        std::string failure = c.reason;
        if (failure.find('%') != std::string::npos) failure.replace(failure.find('%'), 1, shell);
        EXPECT_EQ(sim::message_icon(), ICON_ERROR);
        EXPECT_EQ(sim::message_text(), failure);
        EXPECT_NE(sim::message_title(), "");
        EXPECT_NE(log().find("ERROR: " + failure + "\n"), std::string::npos) << log();
        EXPECT_EQ(log().find("ERROR: "), log().rfind("ERROR: ")) << "one ERROR line: " << log();
        EXPECT_FALSE(sim::app_closed());
        sim::advance(box_ms - 100);
        EXPECT_FALSE(sim::app_closed());
        sim::advance(100);
        EXPECT_TRUE(sim::app_closed());
        sim::stop();
    }
}

TEST_F(Shell_Failure_Test, ATapOnTheTerminalWhileTheBoxWaitsClosesAtOnce) {
    configure(root.file("bin"));
    root.write("bin/.folder", "");
    sim::start(event_handler);
    ASSERT_TRUE(sim::message_open());
    // The box takes a tap on itself; one that reaches the terminal closes it.
    sim::message_close();
    EXPECT_FALSE(sim::app_closed());
    EXPECT_EQ(event_handler(EVT_POINTERDOWN, 10, 10), 0);
    EXPECT_FALSE(sim::app_closed());
    EXPECT_EQ(event_handler(EVT_POINTERUP, 10, 10), 1);
    EXPECT_TRUE(sim::app_closed());
}

TEST_F(Shell_Failure_Test, AShellThatPrintsAndEndsWellClosesAtOnce) {
    configure(write_shell("fine", "#!/bin/sh\necho done\nexit 0\n", 0755));
    sim::start(event_handler);
    ASSERT_TRUE(pump_until([] { return sim::app_closed(); }, early_ms));
    EXPECT_FALSE(sim::message_open());
    EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
}

TEST_F(Shell_Failure_Test, AShellThatFailsLaterClosesAtOnce) {
    configure(write_shell("later", "#!/bin/sh\nsleep 1.5\nexit 3\n", 0755));
    sim::start(event_handler);
    ASSERT_TRUE(pump_until([] { return sim::app_closed(); }, early_ms));
    EXPECT_FALSE(sim::message_open());
    EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
}

}  // namespace

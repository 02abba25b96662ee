// The shell on pipes, for a system that refuses a pseudo-terminal, and the
// start that fails outright.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "sim.h"
#include "support/fake_messenger.h"
#include "term/openpt_refusal.h"
#include "term/session.h"

namespace {

const char* const pipes_line =
    "INFO: posix_openpt() failed due to permission issues, trying to use pipes\n";

// Has posix_openpt refused with EACCES before the test body starts its session. The refusal is a
// global that nothing resets, so a test outside this fixture has to set its own value, as
// Failed_Start does.
class Pipes_Test : public ::testing::Test {
protected:
    void SetUp() override { openpt_refusal = EACCES; }

    Term& term() { return session.term(); }

    Session session;
};

// A full pipe would block the application; the commands wait in the queue.
TEST_F(Pipes_Test, CommandsTypedIntoABusyShellWaitAndAllRun) {
    // Saved with each command, the history would give the shell the time to
    // take everything while it reaches the storage: it goes where it cannot.
    session.root().write("not-a-folder", "");
    session.config().command_file = session.root().file("not-a-folder/quenda.cmd");
    session.start();
    // While it sleeps, the shell reads none of its input, so the commands that follow pile up.
    term().send_command("sleep 2\n");
    size_t most_waiting = 0;
    const int commands = 1500;
    for (int i = 0; i < commands; ++i) {
        // A command is 56 to 59 bytes long, and 1500 of them make about 87 KB, more than the 64
        // KiB a Linux pipe holds by default. Some must therefore wait in the queue; with far fewer
        // commands the check on most_waiting would fail.
        term().send_command(": " + std::string(40, 'p') + "; echo done_" + std::to_string(i) +
                            "\n");
        most_waiting = std::max(most_waiting, term().bytes_waiting());
    }
    EXPECT_GT(most_waiting, 0u) << "the pipe took everything: nothing was tested";
    EXPECT_FALSE(session.closed());
    ASSERT_TRUE(session.wait_for_output("done_" + std::to_string(commands - 1) + "\n"));
    const std::string output = session.output();
    size_t at = 0;
    for (int i = 0; i < commands; ++i) {
        // Each search starts at the previous match, so the loop proves the order of the commands
        // as well as that none is lost.
        at = output.find("done_" + std::to_string(i) + "\n", at);
        ASSERT_NE(at, std::string::npos) << "lost: done_" << i;
    }
}

TEST_F(Pipes_Test, RefusedPseudoTerminalFallsBackToPipes) {
    session.start();
    EXPECT_NE(session.log().find(pipes_line), std::string::npos) << session.log();
    EXPECT_EQ(session.log().find("ERROR"), std::string::npos) << session.log();
    EXPECT_FALSE(term().using_pty());
    EXPECT_GE(term().read_descriptor(), 0);
    EXPECT_GE(term().write_descriptor(), 0);

    term().send_command("echo quenda_$((40+2))\n");
    EXPECT_TRUE(session.wait_for_output("quenda_42\n"));
    EXPECT_FALSE(session.closed());
}

// Pipes show no foreground: the shell always has it, and output shows a command at work.
TEST_F(Pipes_Test, OutputMeansACommandRunsAndEveryTextIsTheShells) {
    session.start();
    term().send_command("sleep 1; echo slept_$((1+1))\n");
    EXPECT_TRUE(term().shell_in_foreground());
    ASSERT_TRUE(session.wait_for_output("slept_2\n"));
    EXPECT_TRUE(term().command_running());
    EXPECT_FALSE(sim::standby_allowed());
    EXPECT_TRUE(term().shell_in_foreground());
    EXPECT_EQ(term().last_command(), "sleep 1; echo slept_$((1+1))");
}

TEST_F(Pipes_Test, ExitClosesAndTheHistoryIsWritten) {
    session.start();
    term().send_command("exit\n");
    ASSERT_TRUE(session.wait_closed());
    EXPECT_FALSE(sim::timer_pending("quenda_timer"));
    session.stop();
    EXPECT_EQ(session.root().read("history/quenda.cmd"), "exit\n");
}

struct Control_Case {
    char code;
    const char* shown;  // what od prints for that one byte
};

// On a pseudo-terminal the line discipline would turn 3, 4 and 26 into an interrupt, an end of
// file and a stop. A pipe has none, so head must receive the plain byte, which od prints as a
// decimal number.
TEST_F(Pipes_Test, ControlCharactersReachTheShellAsSingleBytes) {
    session.start();
    const pid_t shell = session.shell_pid();
    ASSERT_GT(shell, 0);
    for (const Control_Case& c : {Control_Case{3, "   3\n"}, Control_Case{4, "   4\n"},
                                  Control_Case{26, "  26\n"}, Control_Case{27, "  27\n"}}) {
        const size_t from = session.mark();
        term().send_command("head -c 1 | od -An -tu1\n");
        // Only once head reads may the byte come, or the shell reads it.
        ASSERT_TRUE(Session::wait_real([&] { return find_child(shell, "head") > 0; }));
        term().send_control(c.code);
        EXPECT_TRUE(session.wait_for_output(c.shown, from)) << int(c.code);
        // The next pass looks for a child named head again and must not find this one.
        ASSERT_TRUE(Session::wait_real([&] { return find_child(shell, "head") == 0; }));
    }
}

TEST_F(Pipes_Test, WriteToAShellThatHasGoneFailsAndCloses) {
    session.start();
    const pid_t shell = session.shell_pid();
    ASSERT_GT(shell, 0);
    term().send_command("exit\n");
    // 'Z' means that the shell has exited but has not been reaped. wait_real does not tick, so the
    // application has not noticed yet, and the next write is what runs into the closed pipe.
    ASSERT_TRUE(Session::wait_real([&] { return process_state(shell) == 'Z'; }));
    ASSERT_FALSE(session.closed());

    term().send_command("echo late\n");
    EXPECT_TRUE(session.closed());
    // The command that could not be written is not kept in the history.
    EXPECT_EQ(term().last_command(), "exit");
    EXPECT_NE(session.log().find("ERROR: write() to pty failed: Broken pipe\n"), std::string::npos)
        << session.log();
    // No signal is left behind, and none is held back from now on.
    sigset_t signals;
    sigpending(&signals);
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process. The
    // write must neither let it through nor leave it pending, where it would strike once
    // unblocked.
    EXPECT_FALSE(sigismember(&signals, SIGPIPE));
    // With a null set, sigprocmask changes nothing and only reports the current mask.
    sigprocmask(SIG_BLOCK, nullptr, &signals);
    EXPECT_FALSE(sigismember(&signals, SIGPIPE));
}

// Only some refusals lead to pipes. With EMFILE the start gives up: Close is the one record sent,
// no descriptor is open and no timer runs.
TEST(Failed_Start, OtherRefusalFailsTheStartAndLeavesTheHistoryFile) {
    openpt_refusal = EMFILE;
    Session session;
    session.root().write("history/quenda.cmd", "old\n");
    Term& term = session.start();

    EXPECT_EQ(fake::sent(), std::vector<std::string>{"Close"});
    EXPECT_EQ(term.read_descriptor(), -1);
    EXPECT_EQ(term.write_descriptor(), -1);
    EXPECT_TRUE(term.command_list().empty());
    EXPECT_FALSE(sim::timer_pending("quenda_timer"));
    EXPECT_NE(session.log().find("ERROR: posix_openpt() failed: Too many open files\n"),
              std::string::npos)
        << session.log();

    // The old history was never read, so writing the list now would replace "old" with this
    // command alone.
    term.save_command("not to be written");
    session.stop();
    EXPECT_EQ(session.root().read("history/quenda.cmd"), "old\n");
}

}  // namespace

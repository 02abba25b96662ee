// The session's edges on a pseudo-terminal: the shell that cannot run, a
// failing write, zero bytes in the output, and a tick after the end.
#include "term/session.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sim.h"
#include "support/fake_messenger.h"

namespace {

class Session_Test : public ::testing::Test {
protected:
    Term& term() { return session.term(); }

    Session session;
};

struct Unrunnable_Case {
    const char* name;
    const char* shell;  // under the test's root
    const char* reason;
};

// The third case names the directory that holds the script of the second. Executing a directory is
// refused with EACCES, so both give the same reason.
const Unrunnable_Case unrunnable_cases[] = {
    {"no such program", "bin/missing", "No such file or directory"},
    {"not executable", "bin/not-executable", "Permission denied"},
    {"a folder", "bin", "Permission denied"},
};

TEST(Unrunnable_Shell, OneErrorLineNamesTheShellAndWhyAndTheSessionEnds) {
    for (const Unrunnable_Case& c : unrunnable_cases) {
        Session session;
        // Written in every round, also to make the bin directory exist for the case that uses it
        // as the shell.
        session.root().write("bin/not-executable", "#!/bin/sh\necho never\n");
        // Without an execute bit the script can be read but not executed. Its echo would show up
        // in the output if something ran it through /bin/sh after all.
        ASSERT_EQ(chmod(session.root().file("bin/not-executable").c_str(), 0644), 0);
        const std::string shell = session.root().file(c.shell);
        session.config().shell = shell;
        // The log is compared whole against this copy, so a second error line, or any other extra
        // line, fails the test.
        const std::string before = session.log();

        Term& term = session.start();
        const std::string failure = "Can't run shell '" + shell + "': " + c.reason;
        EXPECT_EQ(session.log(), before + "ERROR: " + failure + "\n") << c.name;
        EXPECT_EQ(term.shell_failure(), failure) << c.name;
        EXPECT_TRUE(session.closed()) << c.name;
        EXPECT_EQ(session.output().find("never"), std::string::npos) << c.name;
        EXPECT_FALSE(sim::timer_pending("quenda_timer")) << c.name;
        // With WNOHANG, waitpid answers -1 when this process has no child at all, 0 when one still
        // runs, and a process id when it reaps a zombie. Only -1 shows that the failed child was
        // already collected.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << c.name << ": a child left unreaped";
    }
}

TEST_F(Session_Test, AShellThatRunsHasNoStartFailure) {
    session.start();
    EXPECT_TRUE(session.wait_for_prompt());
    EXPECT_EQ(term().shell_failure(), "");
    EXPECT_EQ(session.log().find("ERROR"), std::string::npos) << session.log();
}

TEST_F(Session_Test, AForegroundCommandHoldsTheTerminalAndKeepsTheReaderAwake) {
    session.start();
    ASSERT_TRUE(session.wait_for_prompt());
    EXPECT_TRUE(term().shell_in_foreground());
    EXPECT_FALSE(term().command_running());
    term().send_command("sleep 20\n");
    ASSERT_TRUE(session.tick_until([&] { return term().command_running(); }));
    EXPECT_FALSE(term().shell_in_foreground());
    ASSERT_TRUE(session.tick_until([] { return !sim::standby_allowed(); }));
    term().send_control(3);
    ASSERT_TRUE(session.tick_until([] { return sim::standby_allowed(); }));
    EXPECT_TRUE(term().shell_in_foreground());
    EXPECT_EQ(sim::sleepmode_calls(), 2);
}

struct Lookup_Case {
    const char* name;
    const char* shell;   // BIN stands for a directory of the test's own
    const char* path;    // PATH while the shell starts
    const char* script;  // written to BIN/quenda-test-shell when not null
    const char* printed;
};

// The child looks the shell up itself, as execlp would, before the fork.
const Lookup_Case lookup_cases[] = {
    {"a bare name is looked up in PATH", "quenda-test-shell", "/nonexistent:BIN",
     "#!/bin/sh\necho via_path\n", "via_path\n"},
    {"an empty PATH entry is the working directory", "quenda-test-shell", ":/nonexistent",
     "#!/bin/sh\necho via_cwd\n", "via_cwd\n"},
    {"a script without an interpreter line runs under /bin/sh", "BIN/quenda-test-shell", "",
     "echo plain_script \"$1\"\n", "plain_script -i\n"},
};

// Each case sets the shell, PATH and the working directory, starts the session, and puts the
// process-wide settings back before it looks at the output.
TEST(Shell_Lookup, TheShellIsFoundAsExeclpWouldFindIt) {
    for (const Lookup_Case& c : lookup_cases) {
        Session session;
        const std::string bin = session.root().file("bin");
        session.root().write("bin/quenda-test-shell", c.script);
        ASSERT_EQ(chmod((bin + "/quenda-test-shell").c_str(), 0755), 0);
        // Replaces the first BIN and leaves text without one as it is: "/nonexistent:BIN" ends in
        // the real directory, ":/nonexistent" stays unchanged.
        auto with_bin = [&](std::string text) {
            const size_t at = text.find("BIN");
            if (at != std::string::npos) text.replace(at, 3, bin);
            return text;
        };
        session.config().shell = with_bin(c.shell);
        const char* old_path = std::getenv("PATH");
        const std::string saved_path = old_path ? old_path : "";
        // PATH and the working directory belong to the whole test process. They are changed just
        // around start(), which is enough because the lookup is finished before the fork.
        setenv("PATH", with_bin(c.path).c_str(), 1);
        const std::string saved_cwd = std::filesystem::current_path();
        // The working directory is bin in all cases, but it matters to the lookup only where PATH
        // has an empty entry, as in the second case.
        std::filesystem::current_path(bin);
        session.start();
        setenv("PATH", saved_path.c_str(), 1);
        std::filesystem::current_path(saved_cwd);
        // In the third case the script prints its first argument, so the expected "-i" also shows
        // that the fallback to /bin/sh passes the shell's arguments on.
        EXPECT_TRUE(session.wait_for_output(c.printed)) << c.name << ": " << session.output();
        EXPECT_TRUE(session.wait_closed()) << c.name << ": the script ends the session";
    }
}

TEST_F(Session_Test, FailingWriteClosesAndRecordsNothing) {
    session.start();
    // The sum makes the result differ from the command: only a shell that ran it prints kept_2,
    // while an echo of the typed line shows the unexpanded text.
    term().send_command("echo kept_$((1+1))\n");
    // Once the shell runs, the channel's descriptor is made to refuse writes.
    ASSERT_TRUE(session.wait_for_output("kept_2"));
    const int read_only = open("/dev/null", O_RDONLY);
    // dup2 puts /dev/null, open for reading only, under the number the Term already holds. The
    // Term notices nothing until its next write, which fails with EBADF.
    ASSERT_EQ(dup2(read_only, term().write_descriptor()), term().write_descriptor());
    close(read_only);

    term().send_command("echo lost\n");
    EXPECT_TRUE(session.closed());
    // The first command stays in the list without its newline, and the one whose write failed is
    // not added.
    EXPECT_EQ(term().command_list(), std::vector<std::string>{"echo kept_$((1+1))"});
    EXPECT_NE(session.log().find("ERROR: write() to pty failed: Bad file descriptor\n"),
              std::string::npos)
        << session.log();
}

TEST_F(Session_Test, ControlCharacterWriteFailureCloses) {
    session.start();
    ASSERT_TRUE(session.wait_for_prompt());
    const int read_only = open("/dev/null", O_RDONLY);
    ASSERT_EQ(dup2(read_only, term().write_descriptor()), term().write_descriptor());
    close(read_only);

    // 3 is the code of Ctrl-C. It has to meet the same refused write and the same error line as a
    // command does, and close the session exactly once.
    term().send_control(3);
    EXPECT_EQ(session.count("Close"), 1);
    EXPECT_NE(session.log().find("ERROR: write() to pty failed: Bad file descriptor\n"),
              std::string::npos)
        << session.log();
}

TEST_F(Session_Test, ZeroBytesAreDroppedAndTheRestKept) {
    session.start();
    // The C++ escapes leave \000 for the shell's printf, which turns each into a zero byte. One
    // such byte follows x and two follow y, and the text must still arrive as xyz in one piece.
    term().send_command("printf 'x\\000y\\000\\000z\\n'\n");
    EXPECT_TRUE(session.wait_for_output("xyz\n"));
    EXPECT_EQ(session.output().find('\0'), std::string::npos);
}

TEST_F(Session_Test, TickAfterTheSessionEndedDoesNothing) {
    session.start();
    ASSERT_TRUE(sim::timer_pending("quenda_timer"));
    session.stop();
    EXPECT_EQ(Term::s_handling_term, nullptr);
    // Counted after stop(), so records sent by the teardown itself do not disturb the comparison
    // below.
    const size_t records = fake::sent().size();

    sim::advance(1000);
    // Calls the handler directly, as a late timer would, while s_handling_term is null. It has to
    // return without sending a record or setting the timer again.
    Term::static_timer_handler();
    EXPECT_EQ(fake::sent().size(), records);
    EXPECT_FALSE(sim::timer_pending("quenda_timer"));
}

TEST_F(Session_Test, ConstructionPollsOnceAndSetsTheTimer) {
    session.start();
    EXPECT_EQ(Term::s_handling_term, &term());
    EXPECT_TRUE(sim::timer_pending("quenda_timer"));
    EXPECT_GE(term().read_descriptor(), 0);
    // A pseudo-terminal's master side carries both directions, so reading and writing share one
    // descriptor.
    EXPECT_EQ(term().read_descriptor(), term().write_descriptor());
}

}  // namespace

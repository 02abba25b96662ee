// Real shells on a real pseudo-terminal: commands, output, control
// characters and the end of the session.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "sim.h"
#include "support/fake_messenger.h"
#include "term/session.h"

namespace {

struct Shell {
    const char* name;
    const char* path;  // empty: busybox, started through a link named ash
};

const Shell shells[] = {
    {"sh", "/bin/sh"},
    {"dash", "dash"},  // looked up in PATH
    {"bash", "/bin/bash"},
    {"ash", ""},
};

// GoogleTest finds this function by argument lookup and prints the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const Shell& shell, std::ostream* out) {
    *out << shell.name;
}

// readlink adds no terminating zero, so the string is built from the length it answers. A link
// that cannot be read gives an empty string.
std::string link_target(const std::string& path) {
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    return length < 0 ? std::string() : std::string(target, static_cast<size_t>(length));
}

class Shell_Test : public ::testing::TestWithParam<Shell> {
protected:
    void SetUp() override {
        std::string path = GetParam().path;
        if (path.empty()) {
            const std::string dir = session.root().file("bin");
            mkdir(dir.c_str(), 0755);
            path = dir + "/ash";
            // busybox picks the program to be from the name it is called by, so a link named ash
            // is enough to make it that shell.
            ASSERT_EQ(symlink("/bin/busybox", path.c_str()), 0) << strerror(errno);
        }
        session.config().shell = path;
    }

    Term& term() { return session.term(); }

    // Starts a long sleep in the foreground and answers its process id once
    // it owns the terminal, so that the terminal's signals reach it.
    pid_t foreground_sleep(pid_t shell) {
        term().send_command("/bin/sleep 30\n");
        pid_t sleeper = 0;
        // Finding the child is not enough. A job's first process leads its own process group, so
        // the sleep owns the terminal once the foreground group equals its process id; a control
        // character sent earlier would go to the shell's group.
        Session::wait_real([&] {
            sleeper = find_child(shell, "sleep");
            return sleeper > 0 && tcgetpgrp(term().read_descriptor()) == sleeper;
        });
        return sleeper;
    }

    Session session;
};

TEST_P(Shell_Test, CommandReachesShellAndItsOutputComesBack) {
    session.start();
    // The shell has to compute the sum, so quenda_42 cannot come from an echo of the typed
    // command.
    term().send_command("echo quenda_$((40+2))\n");
    EXPECT_TRUE(session.wait_for_output("quenda_42"));
    EXPECT_EQ(term().command_list(), std::vector<std::string>{"echo quenda_$((40+2))"});
    EXPECT_TRUE(term().using_pty());
    EXPECT_FALSE(session.closed());
}

TEST_P(Shell_Test, EachCommandIsSavedAndExitCloses) {
    session.start();
    EXPECT_EQ(access(session.history_file().c_str(), F_OK), -1);
    term().send_command("echo one\n");
    EXPECT_EQ(access(session.history_file().c_str(), F_OK), -1) << "not before the answer's read";
    sim::advance(Term::history_delay_ms);
    EXPECT_EQ(session.root().read("history/quenda.cmd"), "echo one\n");
    term().send_command("exit\n");
    sim::advance(Term::history_delay_ms);
    EXPECT_EQ(session.root().read("history/quenda.cmd"), "echo one\nexit\n");
    ASSERT_TRUE(session.wait_closed());
    EXPECT_EQ(session.count("Close"), 1);
    EXPECT_FALSE(sim::timer_pending("quenda_timer"));

    session.stop();
    EXPECT_EQ(session.root().read("history/quenda.cmd"), "echo one\nexit\n");
}

TEST_P(Shell_Test, CtrlCInterruptsTheRunningCommand) {
    session.start();
    const pid_t shell = session.shell_pid();
    ASSERT_GT(shell, 0);
    const pid_t sleeper = foreground_sleep(shell);
    ASSERT_GT(sleeper, 0);

    term().send_control(3);
    // A state of 0 asks for more than the sleep's death. The shell must have reaped it too, so it
    // has come back from waiting for the job.
    EXPECT_TRUE(Session::wait_real([&] { return process_state(sleeper) == 0; }));
    // Taken after the interrupt, so that the search below considers just what the shell prints
    // from here on.
    const size_t from = session.mark();
    term().send_command("echo after_$((1+1))\n");
    EXPECT_TRUE(session.wait_for_output("after_2", from));
    EXPECT_FALSE(session.closed());
}

TEST_P(Shell_Test, CtrlDAtThePromptEndsTheShell) {
    session.start();
    // Ctrl-D means end of input only on an empty line, so the shell must already be waiting at its
    // prompt.
    ASSERT_TRUE(session.wait_for_prompt());
    term().send_control(4);
    EXPECT_TRUE(session.wait_closed());
}

TEST_P(Shell_Test, CtrlZStopsTheRunningCommand) {
    session.start();
    const pid_t shell = session.shell_pid();
    ASSERT_GT(shell, 0);
    const pid_t sleeper = foreground_sleep(shell);
    ASSERT_GT(sleeper, 0);

    // 26 is Ctrl-Z, which the terminal turns into SIGTSTP for the foreground group. State T shows
    // that the sleep is stopped and not ended.
    term().send_control(26);
    EXPECT_TRUE(Session::wait_real([&] { return process_state(sleeper) == 'T'; }));
    // SIGKILL ends a stopped process too, without first continuing it, so no suspended job is left
    // behind.
    kill(sleeper, SIGKILL);
    const size_t from = session.mark();
    term().send_command("echo back_$((2+2))\n");
    EXPECT_TRUE(session.wait_for_output("back_4", from));
}

TEST_P(Shell_Test, BurstLargerThanOneReadArrivesInOneTick) {
    // The format pads a single 0 to 3000 digits, so the answer is B, 3000 zeros, E and a newline:
    // 3003 bytes from a short command.
    const std::string command = "printf 'B%03000dE\\n' 0\n";
    const std::string burst = "B" + std::string(3000, '0') + "E\n";
    session.start();
    ASSERT_TRUE(session.wait_for_prompt());

    // A first run, polled as usual, tells how much the shell answers in all.
    size_t from = session.mark();
    term().send_command(command);
    // The prompt after the burst marks the end of the answer. Waiting for the burst alone could
    // leave the prompt out of the measured length.
    ASSERT_TRUE(session.wait_for_output(burst + Session::prompt(), from));
    const int answer = static_cast<int>(session.mark() - from);

    // The second run is left unpolled until all of it is waiting.
    from = session.mark();
    term().send_command(command);
    // Waits in real time without ticking, so the Term reads nothing while the answer piles up to
    // the length measured in the first run.
    ASSERT_TRUE(Session::wait_real([&] { return session.bytes_pending() >= answer; }));
    const size_t records = fake::sent().size();
    session.tick();
    // One tick must drain everything and send it as a single record, however many reads that
    // takes.
    ASSERT_EQ(fake::sent().size(), records + 1);
    EXPECT_NE(fake::sent().back().find(burst + Session::prompt()), std::string::npos);
    EXPECT_EQ(session.bytes_pending(), 0);
}

TEST_P(Shell_Test, QuietTickSendsNothingAndSetsTheTimerAgain) {
    session.start();
    ASSERT_TRUE(session.wait_for_prompt());
    ASSERT_EQ(session.bytes_pending(), 0);
    const size_t records = fake::sent().size();

    session.tick();
    EXPECT_EQ(fake::sent().size(), records);
    EXPECT_TRUE(sim::timer_pending("quenda_timer"));
    session.tick();
    EXPECT_EQ(fake::sent().size(), records);
    EXPECT_TRUE(sim::timer_pending("quenda_timer"));
}

TEST_P(Shell_Test, ShellInheritsOnlyTheStandardDescriptors) {
    // A descriptor the test holds, open across exec, that the shell must not get.
    const int stray = 57;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // A descriptor made by dup2 does not carry the close-on-exec flag, so 57 would reach the shell
    // unless the start closes it.
    ASSERT_EQ(dup2(ends[1], stray), stray);

    session.start();
    const pid_t shell = session.shell_pid();
    // The shell received its descriptors at the fork, so closing the test's own copies now does
    // not change what is checked.
    close(stray);
    close(ends[0]);
    close(ends[1]);
    ASSERT_GT(shell, 0);

    // Shells open the terminal again for themselves; anything else is inherited.
    const std::string fds = "/proc/" + std::to_string(shell) + "/fd/";
    std::set<std::string> standard = {"/dev/tty"};
    // The set drops duplicates: if 0, 1 and 2 all link to one terminal, it holds that name and
    // /dev/tty, which makes the size of 2 expected below.
    for (const char* fd : {"0", "1", "2"}) standard.insert(link_target(fds + fd));
    EXPECT_EQ(standard.size(), 2u) << "0, 1 and 2 are the one terminal";
    DIR* dir = opendir(fds.c_str());
    ASSERT_NE(dir, nullptr);
    std::vector<std::string> listed;
    // The names are collected before any is checked. Those that begin with a dot are the
    // directory's own entries, not descriptors.
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') listed.push_back(entry->d_name);
    }
    closedir(dir);
    for (const std::string& fd : listed) {
        EXPECT_NE(fd, std::to_string(stray));
        EXPECT_EQ(standard.count(link_target(fds + fd)), 1u)
            << fd << " -> " << link_target(fds + fd);
    }
}

std::string shell_name(const ::testing::TestParamInfo<Shell>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Shells, Shell_Test, ::testing::ValuesIn(shells), shell_name);

}  // namespace

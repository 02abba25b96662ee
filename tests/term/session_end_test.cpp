// The end of the terminal ends the shell's session, on a pseudo-terminal and
// on pipes: its jobs hear SIGHUP, in the background and in the foreground,
// those that ignore it are killed, and a process that left the session is not
// touched.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "term/end_signals.h"
#include "term/openpt_refusal.h"
#include "term/session.h"

namespace {

struct Channel_Case {
    const char* name;
    int refusal;  // EACCES puts the shell on pipes
};

// GoogleTest accepts only letters, digits and underscores in a parameterized test's name, so the
// name of each case has to keep to them.
std::string case_name(const ::testing::TestParamInfo<Channel_Case>& info) {
    return info.param.name;
}

class Session_End_Test : public ::testing::TestWithParam<Channel_Case> {
protected:
    // The Session member already exists here, but the refusal still takes effect because the Term
    // is constructed only when a test calls start().
    void SetUp() override { openpt_refusal = GetParam().refusal; }
    // The refusal is a global, so without this reset it would carry over into whatever test runs
    // next in the same process.
    void TearDown() override { openpt_refusal = 0; }

    Term& term() { return session.term(); }
    std::string file(const char* name) const { return session.root().file(name); }

    // A job that notes SIGHUP in the file and ends, and writes its process id first.
    std::string hearing_job(const char* pid_file, const char* noted) const {
        // The single quotes keep $$ away from the shell under test, so it expands in the inner sh
        // and names the job itself. The sleep runs in the background because a trapped signal
        // interrupts wait at once, while a foreground sleep would hold the trap back until it
        // ended.
        return "sh -c 'echo $$ > " + file(pid_file) + "; trap \"echo hup > " + file(noted) +
               "; exit\" HUP; sleep 4711 & wait'";
    }

    // Polls the file until it holds a positive number. Text without one gives 0 through atoi, so a
    // job that did not start in time is answered as 0, which the callers' ASSERT_GT catches.
    pid_t pid_in(const char* name) const {
        pid_t pid = 0;
        Session::wait_real([&] {
            pid = std::atoi(session.root().read(name).c_str());
            return pid > 0;
        });
        return pid;
    }

    // A zombie counts as gone: the process has ended, and its entry stays only until its parent
    // reaps it.
    static bool gone(pid_t pid) {
        return Session::wait_real([&] {
            const char state = process_state(pid);
            return state == 0 || state == 'Z';
        });
    }

    Session session;
};

TEST_P(Session_End_Test, BackgroundAndForegroundJobsHearTheHangUp) {
    session.start();
    term().send_command(hearing_job("background.pid", "background.hup") + " &\n");
    term().send_command(hearing_job("foreground.pid", "foreground.hup") + "\n");
    const pid_t background = pid_in("background.pid");
    const pid_t foreground = pid_in("foreground.pid");
    ASSERT_GT(background, 0);
    ASSERT_GT(foreground, 0);

    // The notes are read right after this call without any waiting, so both traps must have run
    // before stop() returns.
    session.stop();
    EXPECT_EQ(session.root().read("background.hup"), "hup\n");
    EXPECT_EQ(session.root().read("foreground.hup"), "hup\n");
    EXPECT_TRUE(gone(background));
    EXPECT_TRUE(gone(foreground));
}

TEST_P(Session_End_Test, AJobThatIgnoresTheHangUpIsKilled) {
    session.start();
    // The trap comes before the process id is written, so once pid_in answers, the job already
    // ignores SIGHUP.
    term().send_command("sh -c 'trap \"\" HUP; echo $$ > " + file("deaf.pid") +
                        "; while :; do sleep 1; done' &\n");
    const pid_t deaf = pid_in("deaf.pid");
    ASSERT_GT(deaf, 0);

    session.stop();
    EXPECT_TRUE(gone(deaf));
}

TEST_P(Session_End_Test, AJobAfterTheShellsOwnEndIsHungUpToo) {
    session.start();
    term().send_command(hearing_job("left.pid", "left.hup") + " &\n");
    const pid_t left = pid_in("left.pid");
    ASSERT_GT(left, 0);
    // The shell leaves first, so when stop() runs there is only the background job left to hang
    // up.
    term().send_command("exit\n");
    ASSERT_TRUE(session.wait_closed());

    session.stop();
    EXPECT_EQ(session.root().read("left.hup"), "hup\n");
    EXPECT_TRUE(gone(left));
}

TEST_P(Session_End_Test, AProcessInASessionOfItsOwnIsLeftAlone) {
    session.start();
    // The exec keeps the process id that echo wrote, so the id in the file is that of the sleep.
    // The redirections leave it without the shell's channel as standard input, output or error.
    term().send_command("setsid sh -c 'echo $$ > " + file("apart.pid") +
                        "; exec sleep 4713' < /dev/null > /dev/null 2>&1 &\n");
    const pid_t apart = pid_in("apart.pid");
    ASSERT_GT(apart, 0);

    session.stop();
    const char state = process_state(apart);
    EXPECT_NE(state, 0);
    EXPECT_NE(state, 'Z');
    // Having outlived the session, the process would sleep on for over an hour, so the test ends
    // it itself.
    kill(apart, SIGKILL);
}

const Channel_Case channel_cases[] = {{"PseudoTerminal", 0}, {"Pipes", EACCES}};

INSTANTIATE_TEST_SUITE_P(Channels, Session_End_Test, ::testing::ValuesIn(channel_cases), case_name);

}  // namespace

// SIGTERM and SIGHUP end the terminal as Exit does: the next poll sends Close,
// and a second signal ends the process at once.
#include "term/end_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sim.h"
#include "term/session.h"

namespace {

// Both tests that raise a signal run once for each of these.
const int end_signal_numbers[] = {SIGTERM, SIGHUP};

TEST(End_Signals, TheNextPollClosesAndTheLogSaysWhy) {
    for (int signal : end_signal_numbers) {
        Session session;
        session.start();
        ASSERT_TRUE(session.wait_for_prompt());
        end_signals::install();
        // raise() returns only after the handler has run, so the request is visible on the next
        // line, while the close itself still waits for the tick.
        raise(signal);
        EXPECT_EQ(end_signals::requested(), signal);
        EXPECT_FALSE(session.closed());
        session.tick();
        // The request does not belong to the session, so it is withdrawn before the next pass
        // starts another one.
        end_signals::clear();
        EXPECT_TRUE(session.closed()) << signal;
        EXPECT_EQ(session.count("Close"), 1) << signal;
        EXPECT_FALSE(sim::timer_pending("quenda_timer")) << signal;
        EXPECT_NE(session.log().find("INFO: Ending on signal " + std::to_string(signal) + "\n"),
                  std::string::npos)
            << session.log();
    }
}

TEST(End_Signals, WithoutASignalThePollGoesOn) {
    Session session;
    session.start();
    session.tick();
    EXPECT_FALSE(session.closed());
    EXPECT_TRUE(sim::timer_pending("quenda_timer"));
}

TEST(End_Signals, ASecondSignalEndsTheProcessAtOnce) {
    for (int signal : end_signal_numbers) {
        // The second signal kills whoever receives it, so a forked child takes it and the test
        // program lives on to read the status.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            end_signals::install();
            raise(signal);
            // _exit skips the exit handlers and output buffers copied from the test program.
            // Status 2 means the first signal was not recorded, 3 that the second one did not end
            // the child.
            if (end_signals::requested() != signal) _exit(2);
            raise(signal);
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
    }
}

}  // namespace

// When the shell is polled and its output handed to the screen, under the
// manual clock: often until it first prints, soon again after a poll that read
// output or a write that awaits an answer, all output handed over before the
// session closes, and a slow poll after a quiet spell that the user's next act ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "sim.h"
#include "support/fake_messenger.h"
#include "term/openpt_refusal.h"
#include "term/session.h"

namespace {

constexpr int interval = 100;
constexpr int quiet_spell = 10000;
constexpr int starting = 10;      // the polls' pace until the shell first prints
constexpr int answer_polls = 30;  // quick polls after a write

long next_poll_in() {
    return sim::timer_due("quenda_timer") - sim::now_ms();
}

// The records since first that hand output over or close: "New_Text" and
// "Close", with the texts left out.
std::vector<std::string> drawing_since(size_t first) {
    std::vector<std::string> names;
    for (size_t i = first; i < fake::sent().size(); ++i) {
        const std::string& record = fake::sent()[i];
        const std::string name = record.substr(0, record.find(' '));
        if (name == "New_Text" || name == "Close") {
            names.push_back(name);
        }
    }
    return names;
}

class Cadence_Test : public ::testing::Test {
protected:
    void SetUp() override { openpt_refusal = EACCES; }
    void TearDown() override { openpt_refusal = 0; }

    // On pipes made large enough, all of the output waits at once.
    Term& start(const std::string& script, int check_interval = interval) {
        session.root().write("bin/shell", script);
        const std::string shell = session.root().file("bin/shell");
        EXPECT_EQ(chmod(shell.c_str(), 0755), 0);
        session.config().shell = shell;
        session.config().check_interval = check_interval;
        Term& term = session.start();
        EXPECT_FALSE(term.using_pty());
        EXPECT_GE(fcntl(term.read_descriptor(), F_SETPIPE_SZ, 1 << 20), 1 << 19);
        return term;
    }

    // Lets the shell print count bytes and waits until all of them wait.
    void print(Term& term, int count) {
        ASSERT_TRUE(term.send("go\n", 3));
        ASSERT_TRUE(Session::wait_real([&] { return session.bytes_pending() == count; }));
    }

    static std::string printing(int count, const std::string& then) {
        return "#!/bin/sh\nread go\nhead -c " + std::to_string(count) +
               " /dev/zero | tr '\\0' x\n" + then;
    }

    Session session;
};

// The answer to the write that let the shell print is awaited with quick
// polls; once they have read nothing, the polls come at the interval.
TEST_F(Cadence_Test, APollThatReadOutputIsFollowedSoonAndOneThatReadNothingAfterTheInterval) {
    Term& term = start(printing(1024, "exec sleep 30\n"));
    print(term, 1024);
    session.tick();
    EXPECT_EQ(session.output(), std::string(1024, 'x'));
    EXPECT_GE(next_poll_in(), 0);
    EXPECT_LE(next_poll_in(), 5);
    for (int n = 0; n < answer_polls; ++n) {
        session.tick();
        EXPECT_EQ(next_poll_in(), 1) << n;
    }
    session.tick();
    EXPECT_EQ(next_poll_in(), interval);
}

// Bytes written to the shell (a key, a command) have its answer looked for
// within a millisecond, at once when the poll was far off.
TEST_F(Cadence_Test, AWriteToTheShellIsFollowedByQuickPollsForItsAnswer) {
    Term& term = start(printing(16, "cat\n"));
    print(term, 16);
    for (int n = 0; n < answer_polls + 2; ++n) session.tick();
    ASSERT_EQ(next_poll_in(), interval);
    const size_t before = session.output().size();
    ASSERT_TRUE(term.send("k\n", 2));
    EXPECT_EQ(next_poll_in(), 1);
    ASSERT_TRUE(Session::wait_real([&] { return session.bytes_pending() > 0; }));
    session.tick();
    EXPECT_GT(session.output().size(), before) << "the echo was read by the next poll";
}

// 600,000 bytes take three polls of the tick's budget; each poll hands what it
// read to the screen at once, which paces the frames itself.
TEST_F(Cadence_Test, StreamingOutputIsHandedOverAsEachPollReadsIt) {
    Term& term = start(printing(600000, "exec sleep 30\n"));
    print(term, 600000);
    const size_t first = fake::sent().size();
    session.tick();
    session.tick();
    session.tick();
    EXPECT_EQ(drawing_since(first), (std::vector<std::string>{"New_Text", "New_Text", "New_Text"}));
    EXPECT_EQ(session.output().size(), 600000u);
    EXPECT_FALSE(sim::timer_pending("quenda_draw")) << "no frames of its own";
}

// The shell prints more than one poll takes and ends: the session closes only
// once everything it printed has been handed over.
TEST_F(Cadence_Test, OutputWhenTheShellEndsIsHandedOverBeforeTheClose) {
    Term& term = start(printing(300000, ""));
    print(term, 300000);
    pid_t child = 0;
    ASSERT_TRUE(Session::wait_real([&] { return (child = find_child(getpid(), "shell")) > 0; }));
    ASSERT_TRUE(Session::wait_real([&] { return process_state(child) == 'Z'; }));
    const size_t first = fake::sent().size();
    ASSERT_TRUE(Session::wait_real([&] {
        session.tick();
        return session.closed();
    }));
    const std::vector<std::string> records = drawing_since(first);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0], "New_Text");
    EXPECT_EQ(records[1], "New_Text");
    EXPECT_EQ(records.back(), "Close");
    EXPECT_EQ(session.output().size(), 300000u);
}

struct Quiet_Case {
    int check_interval;
    int slow;
};

// A shell that prints nothing is polled often for the first interval, at the
// interval until nothing has come for the quiet spell, then at most once a
// second; the user's act brings the interval back at once.
TEST_F(Cadence_Test, AQuietSpellSlowsThePollsUntilTheUserActs) {
    for (const Quiet_Case c :
         {Quiet_Case{100, 1000}, Quiet_Case{1000, 1000}, Quiet_Case{4000, 4000}}) {
        Session quiet;
        quiet.root().write("bin/silent", "#!/bin/sh\nexec sleep 30\n");
        quiet.config().shell = quiet.root().file("bin/silent");
        ASSERT_EQ(chmod(quiet.config().shell.c_str(), 0755), 0);
        quiet.config().check_interval = c.check_interval;
        Term& term = quiet.start();
        while (sim::now_ms() < c.check_interval) {
            EXPECT_EQ(next_poll_in(), starting) << c.check_interval << " at " << sim::now_ms();
            quiet.tick();
        }
        while (sim::now_ms() < quiet_spell) {
            EXPECT_EQ(next_poll_in(), c.check_interval)
                << c.check_interval << " at " << sim::now_ms();
            quiet.tick();
        }
        EXPECT_EQ(next_poll_in(), c.slow) << c.check_interval;
        quiet.tick();
        EXPECT_EQ(next_poll_in(), c.slow) << c.check_interval;

        term.user_acted();
        EXPECT_EQ(next_poll_in(), c.check_interval) << c.check_interval;
        quiet.tick();
        EXPECT_EQ(next_poll_in(), c.check_interval) << c.check_interval;
    }
}

}  // namespace

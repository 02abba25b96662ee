// Draining the shell's output in one tick: a writer faster than the reader
// loses nothing, in order, across the tick's budget; zero bytes are dropped,
// and the end of the output still closes the session once all of it is shown.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/fake_messenger.h"
#include "term/openpt_refusal.h"
#include "term/session.h"

namespace {

constexpr int tick_budget = 256 * 1024;
const std::string text_record = "New_Text ";

// The numbers 0 to count - 1 in seven digits, each ended by a zero byte.
std::string numbers_shell(int count) {
    return "#!/bin/sh\nread go\nseq -f '%07g' 0 " + std::to_string(count - 1) +
           " | tr '\\n' '\\0'\n";
}

std::string numbers_without_zero_bytes(int count) {
    std::string text;
    char number[16];
    for (int i = 0; i < count; ++i) {
        snprintf(number, sizeof number, "%07d", i);
        text += number;
    }
    return text;
}

std::vector<std::string> texts_since(size_t first_record) {
    std::vector<std::string> texts;
    for (size_t i = first_record; i < fake::sent().size(); ++i) {
        const std::string& record = fake::sent()[i];
        if (record.compare(0, text_record.size(), text_record) == 0)
            texts.push_back(record.substr(text_record.size()));
    }
    return texts;
}

class Drain_Test : public ::testing::Test {
protected:
    void TearDown() override { openpt_refusal = 0; }

    Term& start_printing(const std::string& script) {
        session.root().write("bin/print", script);
        const std::string shell = session.root().file("bin/print");
        EXPECT_EQ(chmod(shell.c_str(), 0755), 0);
        session.config().shell = shell;
        return session.start();
    }

    Session session;
};

// On pipes made large enough to hold it all, 600,000 bytes wait at once: the
// first ticks take exactly the budget each, the next the rest, and only the
// tick after that, which meets the end, closes.
TEST_F(Drain_Test, ATickTakesItsBudgetAndTheNextTickTheRest) {
    openpt_refusal = EACCES;
    const int count = 75000;  // eight bytes each
    Term& term = start_printing(numbers_shell(count));
    ASSERT_FALSE(term.using_pty());
    ASSERT_GE(fcntl(term.read_descriptor(), F_SETPIPE_SZ, 1 << 20), 8 * count);
    ASSERT_TRUE(term.send("go\n", 3));
    ASSERT_TRUE(Session::wait_real([&] { return session.bytes_pending() == 8 * count; }));

    const size_t first = fake::sent().size();
    const int left_after[] = {8 * count - tick_budget, 8 * count - 2 * tick_budget, 0};
    for (const int left : left_after) {
        session.tick();
        EXPECT_EQ(session.bytes_pending(), left);
        EXPECT_FALSE(session.closed());
    }
    const std::vector<std::string> texts = texts_since(first);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].size(), tick_budget / 8 * 7u);
    EXPECT_EQ(texts[1].size(), tick_budget / 8 * 7u);
    EXPECT_EQ(texts[0] + texts[1] + texts[2], numbers_without_zero_bytes(count));

    ASSERT_TRUE(session.wait_closed());
    EXPECT_EQ(texts_since(first).size(), 3u);
}

// A shell that prints its last line and ends: the tick that reads the line
// also meets the end, and shows the line; the next tick closes. On a
// pseudo-terminal and on pipes.
TEST_F(Drain_Test, TheLastOutputOfAShellThatEndedIsShownBeforeTheClose) {
    for (const int refusal : {0, EACCES}) {
        Session ending;
        openpt_refusal = refusal;
        // A name of its own each time: the shell of the first round stays a zombie.
        const std::string name = refusal == 0 ? "goodbye-pty" : "goodbye-pipes";
        ending.root().write("bin/" + name, "#!/bin/sh\nread go\necho goodbye\n");
        const std::string shell = ending.root().file("bin/" + name);
        ASSERT_EQ(chmod(shell.c_str(), 0755), 0);
        ending.config().shell = shell;
        Term& term = ending.start();
        ASSERT_EQ(term.using_pty(), refusal == 0);
        pid_t child = 0;
        ASSERT_TRUE(Session::wait_real([&] { return (child = find_child(getpid(), name)) > 0; }));
        ASSERT_TRUE(term.send("go\n", 3));
        ASSERT_TRUE(Session::wait_real([&] { return process_state(child) == 'Z'; }));

        const size_t first = fake::sent().size();
        ending.tick();
        EXPECT_EQ(texts_since(first), std::vector<std::string>{"goodbye\n"}) << refusal;
        EXPECT_FALSE(ending.closed()) << refusal;
        ending.tick();
        EXPECT_TRUE(ending.closed()) << refusal;
    }
}

// Through a pseudo-terminal, whose reads bring a few KiB at a time, a shell
// that prints 2.4 MB as fast as it can: every byte arrives, in order.
TEST_F(Drain_Test, AFasterWriterLosesNothing) {
    openpt_refusal = 0;
    const int count = 300000;
    Term& term =
        start_printing(numbers_shell(count) + "echo\necho END-OF-NUMBERS\nexec sleep 30\n");
    ASSERT_TRUE(term.using_pty());
    const size_t first = fake::sent().size();
    ASSERT_TRUE(term.send("go\n", 3));
    ASSERT_TRUE(session.wait_for_output("END-OF-NUMBERS\n"));

    std::string joined;
    for (const std::string& text : texts_since(first)) {
        EXPECT_LE(text.size(), static_cast<size_t>(tick_budget));
        joined += text;
    }
    EXPECT_EQ(joined, numbers_without_zero_bytes(count) + "\nEND-OF-NUMBERS\n");
}

}  // namespace

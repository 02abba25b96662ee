// Typing ahead into a shell busy with a long job: the terminal's buffer
// fills, and what it cannot take waits for it instead of ending the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "term/session.h"

namespace {

// About as long as the commands the buffer refused in the field.
std::string padded_command(int i) {
    // The colon command ignores its arguments, so the padding only adds length. For i = 7 the line
    // is 56 bytes and prints done_7; all 500 come to 28,890 bytes.
    return ": " + std::string(40, 'p') + "; echo done_" + std::to_string(i) + "\n";
}

TEST(Busy_Shell, FiveHundredCommandsTypedIntoASleepAllRunInOrder) {
    Session session;
    Term& term = session.start();
    ASSERT_TRUE(session.wait_for_prompt());
    term.send_command("sleep 5\n");
    ASSERT_TRUE(session.tick_until([&] { return term.command_running(); }));
    size_t most_waiting = 0;
    for (int i = 0; i < 500; ++i) {
        term.send_command(padded_command(i));
        most_waiting = std::max(most_waiting, term.bytes_waiting());
    }
    EXPECT_GT(most_waiting, 0u) << "the terminal took everything: nothing was tested";
    EXPECT_FALSE(session.closed());
    EXPECT_EQ(term.last_command(), "sleep 5") << "typed while sleep held the terminal";

    ASSERT_TRUE(session.wait_for_output("done_0\n"));
    ASSERT_TRUE(session.wait_for_output("done_499\n")) << term.bytes_waiting() << " waiting";
    const std::string output = session.output();
    size_t at = 0;
    for (int i = 0; i < 500; ++i) {
        const std::string line = "done_" + std::to_string(i) + "\n";
        at = output.find(line, at);
        ASSERT_NE(at, std::string::npos) << "lost: " << line;
    }
    EXPECT_EQ(term.bytes_waiting(), 0u);
    EXPECT_FALSE(session.closed());
}

TEST(Busy_Shell, ACommandLongerThanTheTerminalsBufferKeepsTheSession) {
    Session session;
    Term& term = session.start();
    ASSERT_TRUE(session.wait_for_prompt());
    term.send_command(": " + std::string(20000, 'x') + "\n");
    EXPECT_FALSE(session.closed());
    // The sum is worked out by the shell, so "after_2" can't come from the echo of the typed text,
    // only from the command having run.
    term.send_command("echo after_$((1+1))\n");
    EXPECT_TRUE(session.wait_for_output("after_2\n"));
    EXPECT_FALSE(session.closed());
}

// The refusal's line ends as the screen's own do: on a terminal that echoes
// (the emulated screen) a line feed alone would only move down a row.
struct Refusal_Case {
    bool echo;
    const char* line;
};

class Refused_Command : public ::testing::TestWithParam<Refusal_Case> {};

TEST_P(Refused_Command, PastTheBoundACommandIsRefusedOnScreenAndTheSessionKept) {
    Session session;
    Screen::Terminal terminal;
    terminal.echo = GetParam().echo;
    Term& term = session.start(terminal);
    ASSERT_TRUE(session.wait_for_prompt());
    // The shell waits for its job in the foreground, reading nothing: what is
    // typed is its own, each block short enough to be kept in the history.
    term.send_command("sleep 30 & wait\n");
    const std::string block = ": " + std::string(240, 'b');
    int sent = 0;
    while (session.output().find("not sent") == std::string::npos) {
        ASSERT_LT(sent, 2000) << "nothing was ever refused";
        term.send_command(block + std::to_string(sent++) + "\n");
    }
    EXPECT_FALSE(session.closed());
    EXPECT_LE(term.bytes_waiting(), 64u * 1024);
    EXPECT_NE(session.output().find(GetParam().line), std::string::npos);
    EXPECT_EQ(term.last_command(), block + std::to_string(sent - 2))
        << "the refused one is not kept";
    session.tick();
    EXPECT_FALSE(session.closed());
}

INSTANTIATE_TEST_SUITE_P(
    Busy_Shell, Refused_Command,
    ::testing::Values(
        Refusal_Case{false, "\nquenda: the shell is not reading its input; this is not sent:\n"},
        Refusal_Case{true,
                     "\r\nquenda: the shell is not reading its input; this is not sent:\r\n"}),
    [](const ::testing::TestParamInfo<Refusal_Case>& info) {
        return std::string(info.param.echo ? "OnATerminalThatEchoes" : "WithoutEcho");
    });

}  // namespace

/*
 * Feeds short scripts to sim::parse_script and checks either the single command that comes back or
 * the exact failure message. Every table row becomes a test of its own, and a null word marks a
 * row that must fail, so one test body serves both outcomes. A separate test parses several
 * commands at once to check the line numbers they carry. Scripts are parsed under the name "s",
 * which is why the expected messages begin with "s:" and a line number.
 */
#include <gtest/gtest.h>

#include "script/script.h"
#include "script/script_commands.h"

namespace {

struct Parse_Case {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* source;
    const char* word;  // of the one command expected; null when the parse must fail
    const char* text;
    std::vector<int> numbers;
    const char* why;  // the failure expected
};

// One blank after the word separates it from its text, and further blanks belong to the text:
// "until  two  spaces " yields " two  spaces ". A tab does not end the word, so "until\tx" is one
// unknown word.
const Parse_Case parse_cases[] = {
    {"numbers", "tap 1 -2", "tap", "1 -2", {1, -2}, ""},
    {"blanks_between_numbers", "swipe 1  2\t3 4", "swipe", "1  2\t3 4", {1, 2, 3, 4}, ""},
    {"indented_command", "   key 25", "key", "25", {25}, ""},
    {"text_kept_exactly", "until  two  spaces ", "until", " two  spaces ", {}, ""},
    {"text_with_separators", "choose Send CTRL > ^C", "choose", "Send CTRL > ^C", {}, ""},
    {"empty_keyboard_text", "expect-keyboard", "expect-keyboard", "", {}, ""},
    {"comments_and_blank_lines", "# a comment\n\n   \n  # indented\nenter\n", "enter", "", {}, ""},
    {"unknown_command", "jump 1 2", nullptr, "", {}, "s:1: unknown command 'jump'"},
    {"line_counts_comments", "# one\n\nwait 1\nfly", nullptr, "", {}, "s:4: unknown command 'fly'"},
    {"missing_text", "type", nullptr, "", {}, "s:1: type needs a TEXT after it"},
    {"too_few_numbers", "tap 1", nullptr, "", {}, "s:1: usage: tap X Y"},
    {"too_many_numbers", "key 1 2", nullptr, "", {}, "s:1: usage: key CODE"},
    {"not_a_number", "tap 1 x", nullptr, "", {}, "s:1: 'x' is not a whole number; usage: tap X Y"},
    {"number_too_large",
     "wait 99999999999",
     nullptr,
     "",
     {},
     "s:1: '99999999999' is not a whole number; usage: wait MS"},
    {"negative_wait", "wait -1", nullptr, "", {}, "s:1: '-1' is out of range; usage: wait MS"},
    {"orientation_out_of_range",
     "orient 4",
     nullptr,
     "",
     {},
     "s:1: '4' is out of range; usage: orient N"},
    {"argument_to_plain_command",
     "erase all",
     nullptr,
     "",
     {},
     "s:1: erase takes nothing after it"},
    {"word_joined_by_tab", "until\tx", nullptr, "", {}, "s:1: unknown command 'until\tx'"},
    {"carriage_return_ends_numbers", "tap 1 2\r\n", "tap", "1 2", {1, 2}, ""},
    {"carriage_return_ends_text", "until hello\r\n", "until", "hello", {}, ""},
    {"carriage_return_ends_a_plain_command", "# note\r\n\r\nenter\r\n", "enter", "", {}, ""},
    {"carriage_return_inside_text_stays", "type a\rb\r", "type", "a\rb", {}, ""},
    {"message_without_carriage_return",
     "wait 1x\r\n",
     nullptr,
     "",
     {},
     "s:1: '1x' is not a whole number; usage: wait MS"},
};

class Parse : public testing::TestWithParam<Parse_Case> {};

TEST_P(Parse, Command) {
    const Parse_Case& c = GetParam();
    std::string why;
    const auto commands = sim::parse_script(c.source, "s", why);
    // A failed parse has no commands to look at, so this branch must return before the result is
    // dereferenced below.
    if (!c.word) {
        EXPECT_FALSE(commands);
        EXPECT_EQ(why, c.why);
        return;
    }
    ASSERT_TRUE(commands) << why;
    ASSERT_EQ(commands->size(), 1u);
    const sim::Script_Command& command = commands->front();
    EXPECT_EQ(command.word, c.word);
    // Stops the test here on a null form, since the next check reads through it.
    ASSERT_NE(command.form, nullptr);
    EXPECT_STREQ(command.form->word, c.word) << "the command is run by its own handler";
    EXPECT_EQ(command.text, c.text);
    EXPECT_EQ(command.numbers, c.numbers);
}

INSTANTIATE_TEST_SUITE_P(Script, Parse, testing::ValuesIn(parse_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Script, CommandsKeepTheirLines) {
    std::string why;
    const auto commands = sim::parse_script("wait 10\n# note\n\ntap 1 2\nexpect-closed", "s", why);
    ASSERT_TRUE(commands) << why;
    ASSERT_EQ(commands->size(), 3u);
    EXPECT_EQ((*commands)[0].line, 1);
    EXPECT_EQ((*commands)[1].line, 4);
    EXPECT_EQ((*commands)[2].line, 5);
}

}  // namespace

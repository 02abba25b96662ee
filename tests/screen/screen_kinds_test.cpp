// What sets the two kinds of screen apart: the command a confirmed keyboard
// text becomes, what the keyboard opens with, and the terminal the shell gets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/config.h"
#include "config/logger.h"
#include "display/display.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"
#include "vt/emulated_screen.h"

namespace {

// Builds both kinds of screen from one configuration and compares their answers to the same
// questions. The fixture resets the simulator and writes the configuration, then each test calls
// plain() or emulated() for the screens it needs. The kind comes from the class built, not from a
// setting.
class Screen_Kinds_Test : public ::testing::Test {
protected:
    Screen_Kinds_Test() {
        sim::reset();
        fake::clear();
        root.write_config("font_name: sim:mono\nfont_size: 20\nterm: vt100\n");
    }

    // Each call builds a new screen that the caller owns, so a mode set on one does not carry over
    // to the next.
    std::unique_ptr<Screen> plain() {
        Config config(logger);
        return std::make_unique<Display>(messenger, config);
    }

    std::unique_ptr<Screen> emulated() {
        Config config(logger);
        return std::make_unique<Emulated_Screen>(messenger, config);
    }

    Temp_Root root;
    Logger logger;
    Fake_Messenger messenger;
};

struct Command_Case {
    const char* name;
    std::string typed;
    std::string plain;
    std::string emulated;
};

// The plain view trims blanks and line ends around a command and adds a line feed, but three
// blanks alone stay as they are and an empty text sends nothing. The emulated screen trims nothing
// and adds a carriage return even to an empty text.
const Command_Case command_cases[] = {
    {"blanks around the command", "  ls -l  ", "ls -l\n", "  ls -l  \r"},
    {"tabs and line ends around the command", "\t\r\necho hi \n", "echo hi\n",
     "\t\r\necho hi \n\r"},
    {"blanks inside are kept", "echo  a   b", "echo  a   b\n", "echo  a   b\r"},
    {"exit is just a command", "exit", "exit\n", "exit\r"},
    {"an empty text", "", "", "\r"},
    {"three blanks", "   ", "   \n", "   \r"},
    {"keys for a program", ":wq", ":wq\n", ":wq\r"},
};

TEST_F(Screen_Kinds_Test, WhatAConfirmedTextSends) {
    const std::unique_ptr<Screen> plain_view = plain();
    const std::unique_ptr<Screen> emulated_screen = emulated();
    for (const Command_Case& c : command_cases) {
        // Names the case in a failure message, since both expectations sit in a loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plain_view->command_of(c.typed), c.plain);
        EXPECT_EQ(emulated_screen->command_of(c.typed), c.emulated);
    }
}

TEST_F(Screen_Kinds_Test, EnterIsALineFeedInThePlainViewAndACarriageReturnOnTheEmulatedScreen) {
    EXPECT_EQ(plain()->enter_key(), "\n");
    // Kept in a variable because newline mode belongs to this one screen: a second call to
    // emulated() would answer with a bare carriage return again.
    const std::unique_ptr<Screen> emulated_screen = emulated();
    EXPECT_EQ(emulated_screen->enter_key(), "\r");
    emulated_screen->add_text("\033[20h");  // newline mode
    EXPECT_EQ(emulated_screen->enter_key(), "\r\n");
}

TEST_F(Screen_Kinds_Test, OnlyThePlainViewOffersTheLastCommand) {
    EXPECT_EQ(plain()->keyboard_preset("make test"), "make test");
    EXPECT_EQ(emulated()->keyboard_preset("make test"), "");
}

TEST_F(Screen_Kinds_Test, TheTerminalEchoesAndHasAGridOnlyForTheEmulatedScreen) {
    const Screen::Terminal plain_terminal = plain()->terminal();
    EXPECT_FALSE(plain_terminal.echo);
    EXPECT_EQ(plain_terminal.rows, 0);
    EXPECT_EQ(plain_terminal.cols, 0);
    // Empty although the configuration sets term to vt100: only the emulated screen passes that
    // name on.
    EXPECT_EQ(plain_terminal.name, "");

    // 1024 high less the margins and the row of keys, in rows of 20; 738 wide in cells of 12.
    const Screen::Terminal emulated_terminal = emulated()->terminal();
    EXPECT_TRUE(emulated_terminal.echo);
    EXPECT_EQ(emulated_terminal.rows, (1024 - 20 - Key_Row::height) / 20);
    // Whole cells only: 738 / 12 gives 61 columns, which take 732 and leave 6 over.
    EXPECT_EQ(emulated_terminal.cols, 738 / 12);
    EXPECT_EQ(emulated_terminal.name, "vt100");
}

TEST_F(Screen_Kinds_Test, OnlyTheEmulatedScreenHasARowOfKeys) {
    EXPECT_EQ(plain()->key_row_height(), 0);
    EXPECT_EQ(emulated()->key_row_height(), Key_Row::height);
}

}  // namespace

#include "input/keyboard_handler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/logger.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"

namespace {

using Lines = std::vector<std::string>;

class Keyboard_Handler_Test : public testing::Test {
protected:
    void SetUp() override {
        sim::reset(600, 800);
        fake::clear();
        // Only names the layout; the file does not exist until a test calls write_layout.
        config.keyboard_file = root.file("layout.kbd");
    }

    void write_layout() const { root.write("layout.kbd", "layout\n"); }

    // Builds the handler on request and not in SetUp, so a test can first prepare the layout file.
    // The pointer also lets tests destroy a handler early.
    std::unique_ptr<Keyboard_Handler> make_keyboard() {
        return std::make_unique<Keyboard_Handler>(messenger, config);
    }

    Temp_Root root;
    Logger logger;
    Config config{logger};
    Fake_Messenger messenger;
};

TEST_F(Keyboard_Handler_Test, OpensTheStandardKeyboardWithTheTitleAndPreset) {
    auto keyboard = make_keyboard();
    keyboard->show("ls -l");
    ASSERT_TRUE(sim::keyboard_open());
    EXPECT_FALSE(sim::keyboard_is_custom());
    EXPECT_EQ(sim::keyboard_title(), "Enter shell command (or 'exit' to quit)");
    EXPECT_EQ(sim::keyboard_text(), "ls -l");
    EXPECT_EQ(sim::keyboard_maxlen(), 255);
    EXPECT_EQ(fake::sent(),
              (Lines{"Shell_In_Foreground", "Get_Prompt_Bottom", "Suspend_Display true"}));
}

TEST_F(Keyboard_Handler_Test, WhileAProgramRunsTheTitleSaysTheTextGoesToIt) {
    fake::answers().shell_in_foreground = false;
    auto keyboard = make_keyboard();
    keyboard->show("");
    ASSERT_TRUE(sim::keyboard_open());
    EXPECT_EQ(sim::keyboard_title(), "Text for the running program");
    sim::keyboard_confirm();
    EXPECT_EQ(fake::sent().back(), "Typed_Text ");
}

TEST_F(Keyboard_Handler_Test, OpensAwayFromThePrompt) {
    // The panel is 800 high; the keyboard would cover at most its lower half.
    const struct {
        int prompt_bottom;
        bool custom;
        bool at_top;
    } cases[] = {{0, false, false},  {34, false, false}, {400, false, false}, {401, false, true},
                 {800, false, true}, {34, true, false},  {780, true, true}};
    // Must come before the handlers are used, as asking for the custom keyboard has no effect
    // without a layout file.
    write_layout();
    for (const auto& c : cases) {
        // Set before show(), which asks for it. The limit is half of 800: a prompt ending at 400
        // keeps the keyboard at the bottom, and one ending at 401 moves it to the top.
        fake::answers().prompt_bottom = c.prompt_bottom;
        auto keyboard = make_keyboard();
        keyboard->use_custom_keyboard(c.custom);
        keyboard->show("ls");
        ASSERT_TRUE(sim::keyboard_open());
        EXPECT_EQ(sim::keyboard_is_custom(), c.custom);
        const std::optional<sim::Dialog_Area> area = sim::open_dialog_area();
        ASSERT_TRUE(area);
        if (c.at_top) {
            EXPECT_EQ(area->y, 0) << "a prompt ending at " << c.prompt_bottom;
        } else {
            EXPECT_EQ(area->y + area->h, 800) << "a prompt ending at " << c.prompt_bottom;
        }
        // Closes the keyboard so that the next case can open its own.
        sim::keyboard_cancel();
    }
}

TEST_F(Keyboard_Handler_Test, APresetLongerThan255CharactersIsCut) {
    auto keyboard = make_keyboard();
    // This is 250 + 9 = 259 characters, so the cut at 255 drops the last four, "ghij".
    const std::string long_text = std::string(250, 'a') + "bcdefghij";
    keyboard->show(long_text);
    EXPECT_EQ(sim::keyboard_text(), long_text.substr(0, 255));
    sim::keyboard_confirm();
    EXPECT_EQ(fake::sent().back(), "Typed_Text " + long_text.substr(0, 255));
}

// One answer to an open keyboard and what it sends. Opening messages are not part of
// sent_after_open, because the test clears them first.
struct Answer_Case {
    const char* name;
    std::string typed;
    bool cancel;
    Lines sent_after_open;
};

// The text is passed on untrimmed, line ends included, and an empty text still sends a line.
// Cancelling only resumes the display.
const Answer_Case answer_cases[] = {
    {"blanks around the command",
     "  ls -l  ",
     false,
     {"Suspend_Display false 0 456 600 344", "Typed_Text   ls -l  "}},
    {"tabs and line ends around the command",
     "\t\r\necho hi \n",
     false,
     {"Suspend_Display false 0 456 600 344", "Typed_Text \t\r\necho hi \n"}},
    {"an empty text", "", false, {"Suspend_Display false 0 456 600 344", "Typed_Text "}},
    {"cancelled", "ls -l", true, {"Suspend_Display false 0 456 600 344"}},
};

TEST_F(Keyboard_Handler_Test, WhatTheConfirmedTextSends) {
    for (const Answer_Case& c : answer_cases) {
        SCOPED_TRACE(c.name);
        sim::reset(600, 800);
        auto keyboard = make_keyboard();
        keyboard->show("");
        sim::keyboard_type(c.typed);
        fake::sent().clear();
        if (c.cancel) {
            sim::keyboard_cancel();
        } else {
            sim::keyboard_confirm();
        }
        EXPECT_EQ(fake::sent(), c.sent_after_open);
        EXPECT_FALSE(sim::keyboard_open());
    }
}

TEST_F(Keyboard_Handler_Test, ShowWhileOpenChangesNothing) {
    auto keyboard = make_keyboard();
    keyboard->show("first");
    keyboard->show("second");
    EXPECT_EQ(sim::keyboard_text(), "first");
    EXPECT_EQ(fake::sent(),
              (Lines{"Shell_In_Foreground", "Get_Prompt_Bottom", "Suspend_Display true"}));
    sim::keyboard_confirm();
    EXPECT_EQ(fake::sent().back(), "Typed_Text first");
}

// Cancelling must release the open state, or the handler would refuse every later show().
TEST_F(Keyboard_Handler_Test, OpensAgainAfterItsAnswer) {
    auto keyboard = make_keyboard();
    keyboard->show("first");
    sim::keyboard_cancel();
    keyboard->show("second");
    EXPECT_TRUE(sim::keyboard_open());
    EXPECT_EQ(sim::keyboard_text(), "second");
}

TEST_F(Keyboard_Handler_Test, WithoutALayoutFileTheStandardKeyboardIsTheOnlyOne) {
    // A named file that does not exist and an empty name must both count as having no layout.
    for (const std::string& layout : {root.file("layout.kbd"), std::string()}) {
        SCOPED_TRACE("layout '" + layout + "'");
        sim::reset(600, 800);
        config.keyboard_file = layout;
        auto keyboard = make_keyboard();
        EXPECT_EQ(keyboard->active_keyboard(), -1);
        keyboard->use_custom_keyboard(true);
        // Asking for the custom keyboard cannot select it while there is no layout: the answer
        // remains -1.
        EXPECT_EQ(keyboard->active_keyboard(), -1);
        keyboard->show("x");
        EXPECT_FALSE(sim::keyboard_is_custom());
    }
}

// active_keyboard() answers 0 when the custom keyboard is in use, 1 when a layout exists but the
// standard one is in use, and -1 when there is no layout.
TEST_F(Keyboard_Handler_Test, AReadableLayoutIsUsedByDefaultUntilSwitchedOff) {
    write_layout();
    auto keyboard = make_keyboard();
    EXPECT_EQ(keyboard->active_keyboard(), 0);
    keyboard->show("x");
    EXPECT_TRUE(sim::keyboard_is_custom());
    EXPECT_EQ(sim::keyboard_layout(), root.file("layout.kbd"));
    EXPECT_EQ(sim::keyboard_title(), "Enter shell command (or 'exit' to quit)");
    EXPECT_EQ(sim::keyboard_maxlen(), 255);
    sim::keyboard_cancel();

    keyboard->use_custom_keyboard(false);
    EXPECT_EQ(keyboard->active_keyboard(), 1);
    keyboard->show("x");
    EXPECT_FALSE(sim::keyboard_is_custom());
    sim::keyboard_cancel();

    keyboard->use_custom_keyboard(true);
    EXPECT_EQ(keyboard->active_keyboard(), 0);
}

TEST_F(Keyboard_Handler_Test, ALayoutFileThatDisappearsStopsBeingUsed) {
    write_layout();
    auto keyboard = make_keyboard();
    ASSERT_EQ(std::remove(root.file("layout.kbd").c_str()), 0);
    // The file is looked up again on each of these calls, so its removal shows without building a
    // new handler.
    EXPECT_EQ(keyboard->active_keyboard(), -1);
    keyboard->use_custom_keyboard(false);
    keyboard->show("x");
    EXPECT_FALSE(sim::keyboard_is_custom());
    sim::keyboard_cancel();

    write_layout();
    // The earlier choice of the custom keyboard returns with the file. Switching it off while the
    // file was missing did not count, or this would be 1.
    EXPECT_EQ(keyboard->active_keyboard(), 0);
}

TEST_F(Keyboard_Handler_Test, ALayoutFileThatAppearsLaterIsOfferedButNotChosen) {
    auto keyboard = make_keyboard();
    write_layout();
    // The handler was built without a layout and so started on the standard keyboard. The new file
    // changes the answer from -1 to 1, not to 0.
    EXPECT_EQ(keyboard->active_keyboard(), 1);
}

TEST_F(Keyboard_Handler_Test, TheNewestHandlerReceivesTheCallback) {
    auto first = make_keyboard();
    auto second = make_keyboard();
    EXPECT_EQ(Keyboard_Handler::s_handling_keyboard, second.get());
    // Destroying the older handler must leave the pointer alone, as it now belongs to the newer
    // one.
    first.reset();
    EXPECT_EQ(Keyboard_Handler::s_handling_keyboard, second.get());
}

TEST_F(Keyboard_Handler_Test, ALateCallbackAfterTeardownDoesNothing) {
    auto keyboard = make_keyboard();
    keyboard.reset();
    EXPECT_EQ(Keyboard_Handler::s_handling_keyboard, nullptr);
    // A writable array, since the callback takes its text as a plain char pointer and not as a
    // constant one.
    char text[] = "ls";
    // The callback finds no handler here and must return without using the null pointer.
    Keyboard_Handler::static_kbd_handler(text);
    EXPECT_EQ(fake::sent(), Lines{});
}

}  // namespace

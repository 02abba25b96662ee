// Input on the emulated screen: the keyboard sends what was typed and Enter
// as a carriage return, its Ctrl variant sends control keys, and taps on the
// row of keys go to it while every other zone keeps its meaning.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/logger.h"
#include "input/keyboard_handler.h"
#include "input/pointer_handler.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"

namespace {

using Lines = std::vector<std::string>;

class Emulated_Input_Test : public testing::Test {
protected:
    void SetUp() override {
        sim::reset(600, 800);
        fake::clear();
        config.keyboard_file.clear();
        config.emulation = "vt";
    }

    Temp_Root root;
    Logger logger;
    Config config{logger};
    Fake_Messenger messenger;
};

// Selects which of the handler's three ways of opening the keyboard a case uses: show,
// show_control or show_typing.
enum class Opened { command, control, typing };

struct Typed_Case {
    const char* typed;
    Opened keyboard;
    // The lines expected after the one that resumes the display, which the test adds itself.
    Lines sent;
};

TEST_F(Emulated_Input_Test, TheKeyboardSendsWhatWasTyped) {
    // With Ctrl, a letter keeps its low five bits: 'c' is 0x63 and sends 0x03, 'Z' is 0x5a and
    // sends 0x1a. '?' sends 0x7f, while digits and blanks pass unchanged. An empty command is
    // still sent, but an empty text from the other two keyboards sends nothing. The literal "\x01"
    // is split from "1 " because the hex escape would otherwise take in the digit.
    const Typed_Case cases[] = {
        {"  ls -l ", Opened::command, {"Typed_Text   ls -l "}},
        {"", Opened::command, {"Typed_Text "}},
        {"c", Opened::control, {"Typed_Keys \x03"}},
        {"xZ[?", Opened::control, {"Typed_Keys \x18\x1a\x1b\x7f"}},
        {"a1 ",
         Opened::control,
         {"Typed_Keys \x01"
          "1 "}},
        {"", Opened::control, {}},
        // Typed text goes as it stands, Tab completion and single keys included.
        {"ec\t", Opened::typing, {"Typed_Keys ec\t"}},
        {"q", Opened::typing, {"Typed_Keys q"}},
        {"", Opened::typing, {}},
    };
    for (const Typed_Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sim::reset(600, 800);
        Keyboard_Handler keyboard(messenger, config);
        if (c.keyboard == Opened::control) {
            keyboard.show_control();
        } else if (c.keyboard == Opened::typing) {
            keyboard.show_typing();
        } else {
            keyboard.show("");
        }
        ASSERT_TRUE(sim::keyboard_open());
        sim::keyboard_type(c.typed);
        // Forgets what opening the keyboard sent, so that only the effects of confirming are
        // compared.
        fake::sent().clear();
        sim::keyboard_confirm();
        // The rectangle is the strip the keyboard covered: it starts at 456 and is 344 high, which
        // reaches the bottom at 800.
        Lines expected{"Suspend_Display false 0 456 600 344"};
        expected.insert(expected.end(), c.sent.begin(), c.sent.end());
        EXPECT_EQ(fake::sent(), expected);
    }
}

TEST_F(Emulated_Input_Test, TheCtrlKeyboardOpensEmptyWithItsOwnTitleAndOnlyOnce) {
    Keyboard_Handler keyboard(messenger, config);
    keyboard.show_control();
    EXPECT_EQ(sim::keyboard_text(), "");
    EXPECT_EQ(sim::keyboard_title(), "Letters to send with Ctrl");
    // Ignored because the Ctrl keyboard is still open; the same call after the cancel opens the
    // command keyboard with its preset.
    keyboard.show("ls");
    EXPECT_EQ(sim::keyboard_text(), "") << "a second keyboard never opens";
    sim::keyboard_cancel();
    keyboard.show("ls");
    EXPECT_EQ(sim::keyboard_title(), "Enter shell command (or 'exit' to quit)");
    fake::sent().clear();
    sim::keyboard_confirm();
    EXPECT_EQ(fake::sent(), (Lines{"Suspend_Display false 0 456 600 344", "Typed_Text ls"}));
}

TEST_F(Emulated_Input_Test, TapsOnTheRowOfKeysGoToItAndTheOtherZonesStay) {
    const struct {
        int x;
        int y;
        const char* sent;
    } cases[] = {
        {100, 760, "Key_Row_Tap 100 760"},  // in the bottom-left quarter, but on a key
        {590, 799, "Key_Row_Tap 590 799"}, {100, 700, "Show_Menu 100 700"}, {40, 40, "Close"},
        {560, 40, "Toggle_Recording"},     {300, 400, "Show_Keyboard "},
    };
    for (const auto& c : cases) {
        fake::clear();
        Pointer_Handler pointer(messenger, 600, 800);
        // The row takes the lowest 56 pixels, from about y 744 on a height of 800. So 100 760 goes
        // to the keys, while 100 700 still opens the menu.
        pointer.set_key_row_height(56);
        pointer.handle(EVT_POINTERDOWN, c.x, c.y);
        EXPECT_EQ(pointer.handle(EVT_POINTERUP, c.x, c.y), 1);
        EXPECT_EQ(fake::sent(), Lines{c.sent}) << c.x << " " << c.y;
    }
}

TEST_F(Emulated_Input_Test, ASwipeThatStartsOnTheKeysStillScrolls) {
    Pointer_Handler pointer(messenger, 600, 800);
    pointer.set_key_row_height(56);
    pointer.handle(EVT_POINTERDOWN, 300, 780);
    pointer.handle(EVT_POINTERMOVE, 300, 500);
    pointer.handle(EVT_POINTERUP, 300, 400);
    // The shift is the y of the up event minus that of the press, 400 - 780, even though the press
    // was on the row.
    EXPECT_EQ(fake::sent(), Lines{"Shift_Display -380"});
}

}  // namespace

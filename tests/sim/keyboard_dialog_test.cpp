// The on-screen keyboard: preset, title, typing, confirm and cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pixels.h"
#include "recorder.h"
#include "sim.h"

namespace {

// Tests open a keyboard on one shared buffer, act as the user through the sim::keyboard_ calls,
// and then look at the buffer and at what the handler stored in answer. The handler is a plain
// function without a context argument, so this state lives at file level and SetUp restores it.
// Typing changes the dialog's own text; the buffer is written on confirm, and a cancel leaves it
// alone.
const char* const title = "Enter a command";

// What the last call of the handler saw. The flag called separates a cancel, which passes null,
// from a handler that did not run.
struct Answer {
    bool called = false;
    bool null = false;
    std::string text;
    char* pointer = nullptr;
    bool open_during_handler = false;
};

Answer answer;
bool reopen = false;
// Longer than the 11 bytes a maxlen of 10 needs, so that a write past the terminator lands in
// bytes the tests can inspect.
char buffer[16];

// Copies the text, because the pointer leads into the shared buffer, which later steps may change.
void keyboard_handler(char* text) {
    answer.called = true;
    answer.null = text == nullptr;
    answer.pointer = text;
    if (text) answer.text = text;
    // Has to be read before the reopening below, which would make it true regardless of the first
    // dialog.
    answer.open_during_handler = sim::keyboard_open();
    Repaint();
    if (reopen) OpenKeyboard("again", buffer, 10, 0, keyboard_handler);
}

class Keyboard_Dialog_Test : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset(600, 800);
        forget_everything();
        answer = Answer{};
        reopen = false;
        // Fills the buffer before the preset goes in, so bytes after "ls" and its terminator hold
        // a known mark.
        std::memset(buffer, 'X', sizeof buffer);
        std::strcpy(buffer, "ls");
    }

    static void open(bool custom, int maxlen = 10) {
        if (custom) {
            OpenCustomKeyboard("/some/where/layout.kbd", title, buffer, maxlen, 0,
                               keyboard_handler);
        } else {
            OpenKeyboard(title, buffer, maxlen, 0, keyboard_handler);
        }
    }
};

TEST_F(Keyboard_Dialog_Test, OpensPresetFromTheBufferWithItsTitle) {
    // The cancel at the end of each round leaves the buffer as it was, so both keyboards start
    // from "ls".
    for (const bool custom : {false, true}) {
        open(custom);
        ASSERT_TRUE(sim::keyboard_open());
        EXPECT_EQ(sim::keyboard_text(), "ls");
        EXPECT_EQ(sim::keyboard_title(), title);
        EXPECT_EQ(sim::keyboard_maxlen(), 10);
        EXPECT_EQ(sim::keyboard_is_custom(), custom);
        EXPECT_EQ(sim::keyboard_layout(), custom ? "/some/where/layout.kbd" : "");
        sim::keyboard_cancel();
    }
}

TEST_F(Keyboard_Dialog_Test, PresetStopsAtTheMaximumLength) {
    std::strcpy(buffer, "abcdefgh");
    open(false, 5);
    EXPECT_EQ(sim::keyboard_text(), "abcde");
}

// Up to three calls of sim::keyboard_type; a null stands for no call, while an empty string is a
// call that adds nothing.
struct Typing_Case {
    const char* typed[3];
    const char* text;
};

TEST_F(Keyboard_Dialog_Test, TypingAppendsUpToTheMaximumLength) {
    // "ls -l /tmp" is exactly 10 characters, the maximum of open(). What goes beyond is dropped
    // and the part that fits is kept, so typing " -l /tmpXYZ" loses just XYZ.
    const Typing_Case cases[] = {
        {{" -l", nullptr, nullptr}, "ls -l"},
        {{" -l", " /tmp", nullptr}, "ls -l /tmp"},
        {{" -l /tmpXYZ", nullptr, nullptr}, "ls -l /tmp"},
        {{" -l /tmp", "more", ""}, "ls -l /tmp"},
        {{"", nullptr, nullptr}, "ls"},
    };
    for (const Typing_Case& c : cases) {
        open(false);
        for (const char* typed : c.typed) {
            if (typed) sim::keyboard_type(typed);
        }
        EXPECT_EQ(sim::keyboard_text(), c.text);
        sim::keyboard_cancel();
    }
}

TEST_F(Keyboard_Dialog_Test, EraseEmptiesTheText) {
    open(false);
    sim::keyboard_erase();
    EXPECT_EQ(sim::keyboard_text(), "");
    sim::keyboard_type("pwd");
    EXPECT_EQ(sim::keyboard_text(), "pwd");
}

TEST_F(Keyboard_Dialog_Test, ConfirmFillsTheBufferAndClosesBeforeTheHandler) {
    open(false);
    sim::keyboard_type(" -la /");
    sim::keyboard_confirm();
    EXPECT_FALSE(sim::keyboard_open());
    ASSERT_TRUE(answer.called);
    EXPECT_FALSE(answer.open_during_handler);
    EXPECT_EQ(answer.pointer, buffer) << "the handler gets the application's buffer";
    EXPECT_EQ(answer.text, "ls -la /");
    EXPECT_STREQ(buffer, "ls -la /");
}

TEST_F(Keyboard_Dialog_Test, ConfirmOfAFullTextStaysWithinMaxlenAndItsTerminator) {
    open(false, 10);
    sim::keyboard_type("0123456789abc");
    sim::keyboard_confirm();
    // Of the 13 characters typed, 8 fit after "ls". The text fills bytes 0 to 9, the terminator is
    // byte 10, and byte 11 keeps its mark.
    EXPECT_STREQ(buffer, "ls01234567");
    EXPECT_EQ(buffer[11], 'X') << "nothing written past the terminator";
}

TEST_F(Keyboard_Dialog_Test, CancelAnswersNullAndLeavesTheBuffer) {
    open(true);
    sim::keyboard_type("xyz");
    sim::keyboard_cancel();
    EXPECT_FALSE(sim::keyboard_open());
    ASSERT_TRUE(answer.called);
    EXPECT_TRUE(answer.null);
    EXPECT_STREQ(buffer, "ls");
}

// The handler opens a keyboard while the confirm is still running. This works because the first
// dialog is closed before the handler is called; closing afterwards would take the new one away.
TEST_F(Keyboard_Dialog_Test, TheHandlerMayOpenTheNextDialog) {
    reopen = true;
    open(false);
    sim::keyboard_confirm();
    ASSERT_TRUE(sim::keyboard_open());
    EXPECT_EQ(sim::keyboard_title(), "again");
    EXPECT_EQ(sim::keyboard_text(), "ls");
}

TEST_F(Keyboard_Dialog_Test, TheRepaintTheHandlerAsksForIsDelivered) {
    sim::start(record_event);
    open(false);
    sim::keyboard_confirm();
    // No advance is needed: the confirm itself delivers the repaint the handler requested.
    EXPECT_EQ(count_of(EVT_SHOW), 1);
    EXPECT_FALSE(sim::repaint_pending());
}

TEST_F(Keyboard_Dialog_Test, AnsweringWithoutAKeyboardDoesNothing) {
    sim::keyboard_type("x");
    sim::keyboard_erase();
    sim::keyboard_confirm();
    sim::keyboard_cancel();
    EXPECT_FALSE(answer.called);
    EXPECT_EQ(sim::keyboard_text(), "");
}

TEST_F(Keyboard_Dialog_Test, DrawnOnThePanelOverTheApplication) {
    // Black under the keyboard makes the two tell apart: a white pixel at the bottom can only come
    // from the dialog.
    FillArea(0, 0, 600, 800, BLACK);
    SoftUpdate();
    const size_t frames = sim::frames().size();
    open(false);
    EXPECT_EQ(sim::frames().size(), frames) << "the dialog is no drawing of the application's";
    EXPECT_EQ(sim::panel_pixel(10, 10), 0) << "the application shows above the keyboard";
    EXPECT_EQ(sim::panel_pixel(300, 795), 255) << "the keyboard covers the bottom";

    // The application still draws into its buffer; the dialog stays on top.
    ClearScreen();
    SoftUpdate();
    EXPECT_EQ(sim::panel_pixel(10, 10), 255);
    // The application has just pushed a white screen, so any ink left in this part belongs to the
    // keyboard.
    EXPECT_FALSE(ink_in(0, 500, 600, 300).empty());

    // Closing brings back the application's last pushed picture, which is the white one and not
    // the black one the keyboard was opened over.
    sim::keyboard_cancel();
    EXPECT_TRUE(ink_in(0, 0, 600, 800).empty()) << "closed, the panel shows what was pushed";
}

TEST_F(Keyboard_Dialog_Test, ItsRectangleIsWhereItIsDrawnAndEmptyOnceClosed) {
    FillArea(0, 0, 600, 800, BLACK);
    SoftUpdate();
    open(false);
    irect rect{};
    GetKeyboardRect(&rect);
    EXPECT_GT(rect.w, 0);
    EXPECT_GT(rect.h, 0);
    EXPECT_EQ(rect.x + rect.w, 600);
    EXPECT_EQ(rect.y + rect.h, 800);
    // One row above the rectangle is still the application's black, so the rectangle does not
    // start too low.
    EXPECT_EQ(sim::panel_pixel(rect.x + rect.w / 2, rect.y - 1), 0) << "above it the application";
    EXPECT_LE(rect.y, 795) << "it holds where the keyboard is drawn";
    sim::keyboard_cancel();
    GetKeyboardRect(&rect);
    EXPECT_EQ(rect.w, 0);
    EXPECT_EQ(rect.h, 0);
}

}  // namespace

// Taps on the drawn keys of the on-screen keyboard.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "dialog_view.h"
#include "sim.h"
#include "state.h"

namespace {

using Kind = sim::Keyboard_Key::Kind;
using Shift = sim::Keyboard_Dialog::Shift;

// Taps go to panel coordinates taken from the view the simulator computes for the open keyboard,
// so the tests find keys by meaning and not by fixed positions. Each tap may change the text, the
// shift state or the dialog itself, and the view is therefore worked out again every time. The
// outcome arrives here through the handler: the outer optional is empty until the handler runs,
// the inner one when it got null.
std::optional<std::optional<std::string>> answer;  // the text, none when cancelled
char buffer[32];

void keyboard_handler(char* text) {
    // Both branches have the type of the inner optional, so a cancel still fills the outer one.
    // Assigning a bare std::nullopt would empty the outer one and look as if the handler had not
    // run.
    answer = text ? std::optional<std::string>(text) : std::nullopt;
}

// Names a key by what it does. Keys other than characters carry 0, which has to equal the
// character of the drawn key for drawn_key to find them.
struct Tap {
    Kind kind;
    char character;
};

const Tap shift{Kind::Shift, 0};
const Tap backspace{Kind::Backspace, 0};
const Tap ok{Kind::Confirm, 0};

Tap key(char character) {
    return Tap{Kind::Character, character};
}

// Needs an open keyboard: std::get throws when the state holds another dialog or none. The
// reference leads into the simulator's state, so it must not be kept past a close.
const sim::Keyboard_Dialog& keyboard() {
    return std::get<sim::Keyboard_Dialog>(sim::state().dialog);
}

// Computed from the present dialog on each call, so it shows the page that the current shift state
// selects.
sim::Keyboard_View view() {
    return sim::keyboard_view(keyboard(), sim::panel_width(), sim::panel_height());
}

// The key as it is drawn now, or null when the page shown has none.
std::optional<sim::Keyboard_Key> drawn_key(const Tap& tap) {
    // The temporary view lives through the loop, because the range is bound to a member of it. The
    // key is returned as a copy.
    for (const sim::Keyboard_Key& drawn : view().keys) {
        if (drawn.kind == tap.kind && drawn.character == tap.character) return drawn;
    }
    return std::nullopt;
}

class Keyboard_Tap_Test : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        answer.reset();
        std::strcpy(buffer, "ls");
    }

    static void open(int maxlen = 20) {
        OpenKeyboard("Enter a command", buffer, maxlen, 0, keyboard_handler);
    }

    // Taps the middle of the key; fails when it is not drawn.
    static void tap(const Tap& tap) {
        // Looked up at the moment of the tap, since an earlier tap may have switched the page. A
        // failed ASSERT leaves only this helper; the test goes on with its next step.
        const std::optional<sim::Keyboard_Key> drawn = drawn_key(tap);
        ASSERT_TRUE(drawn) << "no key for '" << tap.character << "'";
        EXPECT_TRUE(
            sim::dialog_tap(drawn->rect.x + drawn->rect.w / 2, drawn->rect.y + drawn->rect.h / 2));
    }
};

struct Typing_Case {
    const char* name;
    const char* preset;
    int maxlen;
    std::vector<Tap> taps;
    const char* text;
};

TEST_F(Keyboard_Tap_Test, KeysTypeAndTakeBackUpToTheMaximumLength) {
    // Shift once lasts for one key, so after | the lower-case a is drawn again; locked, it stays
    // until the third tap. At a maximum of 3, "ls" takes a, refuses b, loses a to the backspace
    // and then takes c, giving "lsc". The two bytes of the accented letter go with one backspace.
    const Typing_Case cases[] = {
        {"letter", "ls", 20, {key('x')}, "lsx"},
        {"digit", "ls", 20, {key('7')}, "ls7"},
        {"space", "ls", 20, {key(' ')}, "ls "},
        {"symbols on the first page", "ls", 20, {key('-'), key('.'), key('/')}, "ls-./"},
        {"shift for one key", "ls", 20, {shift, key('|'), key('a')}, "ls|a"},
        {"shift twice locks", "ls", 20, {shift, shift, key('A'), key('$')}, "lsA$"},
        {"a third shift unlocks", "ls", 20, {shift, shift, shift, key('a')}, "lsa"},
        {"backspace", "ls", 20, {backspace}, "l"},
        {"backspace past the start", "ls", 20, {backspace, backspace, backspace, key('p')}, "p"},
        {"backspace takes a UTF-8 character whole", "l\xc3\xa9", 20, {backspace}, "l"},
        {"maximum length reached", "ls", 4, {key('a'), key('b'), key('c')}, "lsab"},
        {"backspace makes room again", "ls", 3, {key('a'), key('b'), backspace, key('c')}, "lsc"},
    };
    for (const Typing_Case& test : cases) {
        // Restores the preset for each case; the cancel below closes the keyboard so that the next
        // one opens with shift off.
        std::strcpy(buffer, test.preset);
        open(test.maxlen);
        for (const Tap& step : test.taps) tap(step);
        EXPECT_EQ(sim::keyboard_text(), test.text) << test.name;
        sim::keyboard_cancel();
    }
}

TEST_F(Keyboard_Tap_Test, EveryPrintableCharacterHasAKeyOnOneOfThePages) {
    for (char character = ' '; character <= '~'; ++character) {
        std::strcpy(buffer, "");
        open();
        // A freshly opened keyboard shows the first page. A character that is not there has to be
        // on the shifted one, and the tap that follows fails if neither page has it.
        if (!drawn_key(key(character))) tap(shift);
        tap(key(character));
        EXPECT_EQ(sim::keyboard_text(), std::string(1, character));
        sim::keyboard_cancel();
    }
}

TEST_F(Keyboard_Tap_Test, ShiftIsShownWhileItIsOn) {
    open();
    const sim::Keyboard_Key shift_key = *drawn_key(shift);
    const int middle_x = shift_key.rect.x + shift_key.rect.w / 2;
    // A point inside the key but under its label, so the pixel tells the background: 255 while
    // shift is off, 0 while it is on.
    const int below_label = shift_key.rect.y + shift_key.rect.h - 5;
    EXPECT_EQ(sim::panel_pixel(middle_x, below_label), 255);
    const struct {
        Shift shift;
        const char* label;
        int pixel;
    } states[] = {
        {Shift::Once, "Shift", 0}, {Shift::Locked, "SHIFT", 0}, {Shift::Off, "Shift", 255}};
    // Each round taps once, so the order of the states is itself checked: once, locked, off. The
    // position measured above is reused, which requires the shift key to stay in place on both
    // pages.
    for (const auto& state : states) {
        tap(shift);
        EXPECT_EQ(keyboard().shift, state.shift);
        EXPECT_EQ(drawn_key(shift)->label, state.label);
        EXPECT_EQ(sim::panel_pixel(middle_x, below_label), state.pixel) << state.label;
    }
    // The cycle ended with shift off, so the page with capitals must be gone again.
    EXPECT_FALSE(drawn_key(key('Q')));
}

TEST_F(Keyboard_Tap_Test, OkConfirmsTheTypedText) {
    open();
    tap(key(' '));
    tap(key('-'));
    tap(key('l'));
    tap(ok);
    EXPECT_FALSE(sim::keyboard_open());
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::optional<std::string>("ls -l"));
    EXPECT_STREQ(buffer, "ls -l");
}

TEST_F(Keyboard_Tap_Test, ATapAboveTheKeyboardCancelsIt) {
    open();
    tap(key('x'));
    // The row just above the keyboard is already outside it. The tap is answered true although it
    // hits no key, because the open dialog takes it.
    EXPECT_TRUE(sim::dialog_tap(300, view().rect.y - 1));
    EXPECT_FALSE(sim::keyboard_open());
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
    // The typed x was in the dialog's text only, so the cancel drops it.
    EXPECT_STREQ(buffer, "ls");
}

TEST_F(Keyboard_Tap_Test, OpenedAtTheTopItIsDrawnAndTappedThereAndATapBelowCancels) {
    // A black application makes both checks below meaningful: white at the top is the keyboard,
    // black at the bottom is the application.
    FillArea(0, 0, sim::panel_width(), sim::panel_height(), BLACK);
    SoftUpdate();
    OpenKeyboard("Enter a command", buffer, 20, KBD_SCREENTOP, keyboard_handler);
    // A copy, still usable for the last tap of this test without asking for the view again.
    const irect at = view().rect;
    EXPECT_EQ(at.y, 0);
    EXPECT_LT(at.h, sim::panel_height() / 2);
    EXPECT_EQ(sim::panel_pixel(300, 2), 255) << "the keyboard covers the top";
    EXPECT_EQ(sim::panel_pixel(300, sim::panel_height() - 5), 0) << "the application shows below";
    const std::optional<sim::Dialog_Area> area = sim::open_dialog_area();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->kind, "keyboard");
    EXPECT_EQ(area->y, 0);
    EXPECT_EQ(area->h, at.h);

    tap(key('x'));
    tap(ok);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::optional<std::string>("lsx"));

    // Without this the answer of the first keyboard would satisfy the check for the second.
    answer.reset();
    OpenKeyboard("Enter a command", buffer, 20, KBD_SCREENTOP, keyboard_handler);
    // The first row below the keyboard is at.y + at.h, so this point is one further down and
    // clearly outside.
    EXPECT_TRUE(sim::dialog_tap(300, at.y + at.h + 1));
    EXPECT_FALSE(sim::keyboard_open());
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
}

TEST_F(Keyboard_Tap_Test, ATapOnTheKeyboardBesideItsKeysDoesNothing) {
    open();
    const sim::Keyboard_View shown = view();
    // The title, the text field, and the margin one pixel from the left edge beside the first row
    // of keys. They lie within the keyboard's rectangle, so unlike taps outside it they must not
    // cancel.
    const int beside[][2] = {{shown.rect.w / 2, shown.title_y},
                             {shown.field.x + 5, shown.field.y + 5},
                             {1, shown.keys.front().rect.y + 5}};
    for (const auto& at : beside) {
        EXPECT_TRUE(sim::dialog_tap(at[0], at[1]));
        EXPECT_TRUE(sim::keyboard_open());
        EXPECT_EQ(sim::keyboard_text(), "ls");
    }
    EXPECT_FALSE(answer);
}

struct Panel_Case {
    int width;
    int height;
    bool custom;
};

TEST_F(Keyboard_Tap_Test, TheKeysFitThePanelWithoutOverlapping) {
    const Panel_Case panels[] = {
        {758, 1024, false}, {1024, 758, false}, {758, 1024, true}, {600, 800, true}};
    for (const Panel_Case& panel : panels) {
        // A dialog made by hand is enough, as the layout depends on the values passed in. That
        // lets sizes be tried without resetting the simulator or opening a keyboard.
        sim::Keyboard_Dialog dialog;
        dialog.custom = panel.custom;
        const sim::Keyboard_View shown = sim::keyboard_view(dialog, panel.width, panel.height);
        const std::string name = std::to_string(panel.width) + "x" + std::to_string(panel.height);
        // Without the screen-top flag the keyboard is anchored to the bottom edge, in either
        // orientation and with the custom layout too.
        EXPECT_EQ(shown.rect.y + shown.rect.h, panel.height) << name;
        EXPECT_GE(shown.rect.y, 0) << name;
        EXPECT_GT(shown.keys.front().rect.y, shown.field.y + shown.field.h) << name;
        for (size_t i = 0; i < shown.keys.size(); ++i) {
            const irect& at = shown.keys[i].rect;
            EXPECT_GE(at.x, 0) << name;
            EXPECT_LE(at.x + at.w, panel.width) << name;
            EXPECT_LE(at.y + at.h, panel.height) << name;
            // Comparing with earlier keys only checks each pair once and keeps a key from being
            // compared with itself.
            for (size_t j = 0; j < i; ++j) {
                const irect& other = shown.keys[j].rect;
                // Two keys are apart when one ends at or before the start of the other on at least
                // one axis. Touching edges are allowed: a key at x 0 with width 50 and one at x 50
                // do not overlap.
                const bool apart = at.x >= other.x + other.w || other.x >= at.x + at.w ||
                                   at.y >= other.y + other.h || other.y >= at.y + at.h;
                EXPECT_TRUE(apart) << name << ": keys " << j << " and " << i;
            }
        }
    }
}

TEST_F(Keyboard_Tap_Test, TheCustomKeyboardTakesTapsToo) {
    // The same steps as on the standard keyboard have to give the same answer, so the taps depend
    // on the drawn keys and not on which call opened the dialog.
    OpenCustomKeyboard("/some/layout.kbd", "Enter a command", buffer, 20, 0, keyboard_handler);
    tap(key('x'));
    tap(ok);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::optional<std::string>("lsx"));
}

}  // namespace

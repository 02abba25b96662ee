// The PC keyboard answers the open dialog.
#include "dialog_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <vector>

#include "dialog_answers.h"
#include "dialogs.h"
#include "sim.h"

namespace {

// The answers live in a static record that outlasts a test, so each test starts by emptying it
// along with the simulator's state.
class Dialog_Keys_Test : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        answers() = Dialog_Answers{};
    }

    void open_keyboard(const std::string& preset) {
        buffer.assign(preset.begin(), preset.end());
        // Zeros fill the rest, which leaves room for maxlen characters and the terminator; as a
        // member, the buffer stays valid after this function returns.
        buffer.resize(maxlen + 1, '\0');
        OpenKeyboard("Title", buffer.data(), maxlen, 0, answer_keyboard);
    }

    static constexpr int maxlen = 20;
    std::vector<char> buffer;
};

struct Typing_Case {
    const char* name;
    std::string preset;
    std::vector<std::string> typed;  // text, or "<Name>" for a key by SDL's name
    // Compared with the inner optional of the recorded answer, so nullopt stands for a cancel and
    // not for a callback that never came.
    std::optional<std::string> answer;
};

// In the length case 10 characters and then 13 are typed into a keyboard of 20, so "xyz" is
// dropped.
const Typing_Case typing_cases[] = {
    {"text is appended and Enter confirms", "ls", {" -l", "<Return>"}, "ls -l"},
    {"the keypad's Enter confirms too", "pwd", {"<Keypad Enter>"}, "pwd"},
    {"Backspace takes the last character back", "abc", {"<Backspace>", "<Return>"}, "ab"},
    {"Backspace takes a character of several bytes whole",
     "a\xc3\xb1",
     {"<Backspace>", "<Return>"},
     "a"},
    {"Backspace on an empty text leaves it empty", "", {"<Backspace>", "<Return>"}, ""},
    {"typing stops at the keyboard's length",
     "",
     {"0123456789", "0123456789xyz", "<Return>"},
     "01234567890123456789"},
    {"Escape cancels", "ls", {"x", "<Escape>"}, std::nullopt},
};

TEST_F(Dialog_Keys_Test, TheKeyboardTakesTextBackspaceEnterAndEscape) {
    for (const Typing_Case& test : typing_cases) {
        // SetUp runs once for the whole table, so an answer from the previous case has to be
        // cleared here.
        answers() = Dialog_Answers{};
        open_keyboard(test.preset);
        for (const std::string& typed : test.typed) {
            if (typed.front() == '<') {
                // Strips the angle brackets: "<Return>" has 8 characters, and the 6 from index 1
                // are "Return".
                const std::string name = typed.substr(1, typed.size() - 2);
                EXPECT_TRUE(sim::dialog_key(SDL_GetKeyFromName(name.c_str()))) << test.name;
            } else {
                sim::dialog_text(typed);
            }
        }
        EXPECT_FALSE(sim::keyboard_open()) << test.name;
        // Stops the test when no answer came, since the next line dereferences it.
        ASSERT_TRUE(answers().keyboard) << test.name;
        EXPECT_EQ(*answers().keyboard, test.answer) << test.name;
    }
}

TEST_F(Dialog_Keys_Test, OtherKeysLeaveTheKeyboardOpen) {
    open_keyboard("ls");
    // An open dialog takes a key even when the key has no effect on it.
    EXPECT_TRUE(sim::dialog_key(SDLK_PAGEDOWN));
    EXPECT_TRUE(sim::keyboard_open());
    EXPECT_EQ(sim::keyboard_text(), "ls");
}

TEST_F(Dialog_Keys_Test, EscapeCancelsTheMenuAndOtherKeysDoNot) {
    // The entry of type end_of_menu ends the list, as no length is passed.
    imenu items[] = {{ITEM_ACTIVE, 7, const_cast<char*>("Entry"), nullptr},
                     {sim::end_of_menu, 0, nullptr, nullptr}};
    OpenMenu(items, 0, 10, 10, answer_menu);
    EXPECT_TRUE(sim::dialog_key(SDLK_a));
    EXPECT_TRUE(sim::menu_open());
    EXPECT_TRUE(sim::dialog_key(SDLK_ESCAPE));
    EXPECT_FALSE(sim::menu_open());
    // A cancelled menu does call back, with -1; an empty optional would mean that it never did.
    EXPECT_EQ(answers().menu, -1);
}

TEST_F(Dialog_Keys_Test, EscapeClosesTheRotateBoxWithoutAnAnswer) {
    OpenRotateBox(answer_rotation);
    EXPECT_TRUE(sim::dialog_key(SDLK_ESCAPE));
    EXPECT_FALSE(sim::rotate_box_open());
    // Unlike the menu, the rotate box closes without calling back.
    EXPECT_FALSE(answers().orientation);
}

TEST_F(Dialog_Keys_Test, WithoutADialogKeysAndTextAreNotTaken) {
    // False tells the caller that no dialog used the key.
    EXPECT_FALSE(sim::dialog_key(SDLK_ESCAPE));
    sim::dialog_text("ls");
    EXPECT_FALSE(sim::keyboard_open());
}

// The texts are UTF-8, so the three bytes e2 82 ac are one character and go together; malformed
// endings must still lose at least one byte.
TEST(Without_Last_Character, TakesOneCharacterOfAnyLength) {
    const struct {
        std::string text;
        std::string shorter;
    } cases[] = {
        {"", ""},
        {"ab", "a"},
        {"a\xc3\xb1", "a"},
        {"\xe2\x82\xac", ""},
        {"x\xf0\x9f\x98\x80", "x"},
        {"x\xe2\x82", "x"},  // a cut sequence goes whole
        {"a\x80", "a"},      // a stray continuation byte goes alone
        {"a\xff", "a"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(sim::without_last_character(test.text), test.shorter);
    }
}

}  // namespace

/*
 * Keeps one static record that the dialogs' callbacks fill and the tests reset and read back.
 */
#include "dialog_answers.h"

Dialog_Answers& answers() {
    static Dialog_Answers given;
    return given;
}

void answer_keyboard(char* text) {
    // Fills the outer optional even for a null text, so a cancel differs from no answer at all.
    answers().keyboard.emplace(text ? std::optional<std::string>(text) : std::nullopt);
}

void answer_menu(int index) {
    answers().menu = index;
}

void answer_rotation(int orientation) {
    answers().orientation = orientation;
}

// What the dialogs answered the application in a test.
#pragma once

#include <optional>
#include <string>

#include "inkview.h"

struct Dialog_Answers {
    // The keyboard's text, none when it was cancelled; the menu's index; the orientation.
    std::optional<std::optional<std::string>> keyboard;
    std::optional<int> menu;
    std::optional<int> orientation;
};

Dialog_Answers& answers();

void answer_keyboard(char* text);
void answer_menu(int index);
void answer_rotation(int orientation);

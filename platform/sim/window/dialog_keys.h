// The PC keyboard on the open dialog: text typed goes into the keyboard dialog,
// Backspace takes its last character back, Enter confirms it and Escape cancels
// any dialog.
#pragma once

#include <SDL_keycode.h>

#include <string>

namespace sim {

// Answers whether a dialog was open to take the key.
bool dialog_key(SDL_Keycode key);
void dialog_text(const std::string& text);

}  // namespace sim

// The platform's dialogs as the simulator keeps them: at most one is open.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "inkview.h"

namespace sim {

// The kind of the item that ends a menu list; the framework has no name for it.
constexpr short end_of_menu = 0;

struct Keyboard_Dialog {
    // The keys' second page (capitals and symbols): for the next key, or until Shift
    // is tapped again.
    enum class Shift { Off, Once, Locked };

    std::string title;
    std::string text;
    std::string layout;  // the layout file of a custom keyboard
    bool custom = false;
    char* buffer = nullptr;  // the application's, receives the text on confirm
    int maxlen = 0;
    iv_keyboardhandler handler = nullptr;
    bool at_top = false;  // KBD_SCREENTOP: along the top edge instead of the bottom
    Shift shift = Shift::Off;
};

// The text without its last character, a UTF-8 sequence taken whole.
std::string without_last_character(const std::string& text);

struct Menu_Dialog {
    imenu* items = nullptr;  // the application's array, read while the menu is open
    int x = 0;
    int y = 0;
    iv_menuhandler handler = nullptr;
    // Rows of the submenu entries whose submenus are shown, one a level, outermost first.
    std::vector<int> open_rows;
};

struct Rotate_Dialog {
    iv_rotatehandler handler = nullptr;
};

using Dialog = std::variant<std::monostate, Keyboard_Dialog, Menu_Dialog, Rotate_Dialog>;

}  // namespace sim

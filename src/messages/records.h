// The records components send each other through the Messenger. References
// inside a record point at the sender's data and live only during the send.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace request {

struct Handle_Event {
    int32_t type;
    int32_t par1;
    int32_t par2;
    int32_t result;
};

struct Get_Active_Keyboard {
    int32_t result;
};

struct Can_Use_Ctrl {
    bool result;
};

struct Get_Command_List {
    const std::vector<std::string>* result;
};

// The shell itself holds its terminal: typed text goes to it, not to a program it runs.
struct Shell_In_Foreground {
    bool result;
};

// The bottom edge, in pixels, of the screen's row that the prompt is on.
struct Get_Prompt_Bottom {
    int32_t result;
};

}  // namespace request

namespace message {

struct Use_Custom_Keyboard {
    bool use;
};

struct Show_Menu {
    int32_t x;
    int32_t y;
};

struct Show_Rotate_Box {};
// One full update of the whole panel, to clear e-ink's ghosting.
struct Refresh_Screen {};

struct Set_Orientation {
    int32_t orientation;
};

// A dialog opens (suspend) or closes; a closing one tells the area it
// covered where it knows it, and 0 wide and high otherwise (the whole screen).
struct Suspend_Display {
    bool suspend;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

struct Change_Font_Size {
    int32_t steps;
};

struct Toggle_Recording {};

struct Shift_Display {
    int32_t amount;
};

// Text the user confirmed on the keyboard; the screen makes the command of it.
struct Typed_Text {
    const std::string& text;
};

// Keys the user confirmed on the Ctrl or Type keyboard, to send as they stand.
struct Typed_Keys {
    const std::string& text;
};

struct New_Command {
    const std::string& text;
};

// A command the user chose to run as it stands: the screen's Enter ends it.
struct Run_Command {
    const std::string& text;
};

struct New_Text {
    const std::string& text;
};

struct Close {};

struct Show_Keyboard {
    const std::string& text;
};

// A control character chosen in the menu: its byte, and what the screen shows
// for it where the terminal does not echo (null shows nothing).
struct New_Ctrl_Char {
    char code;
    const char* shown;
};

// Bytes for the shell that are keys, not a command: the row of keys, the
// terminal's replies, letters typed with Ctrl.
struct Send_Keys {
    const std::string& text;
};

// The screen's grid of cells changed size.
struct Window_Size {
    int32_t rows;
    int32_t cols;
};

// A tap in the screen's row of keys.
struct Key_Row_Tap {
    int32_t x;
    int32_t y;
};

// Opens the keyboard whose letters are sent with Ctrl.
struct Show_Ctrl_Keyboard {};

// Opens the keyboard whose text is sent as it stands, without Enter.
struct Show_Type_Keyboard {};

}  // namespace message

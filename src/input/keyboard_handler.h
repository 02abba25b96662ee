// The on-screen keyboard: opens it preset with a text and passes on what the
// user confirms, for the screen to make a command of, or as Ctrl letters.
#pragma once

#include <string>

#include "config/handling.h"
#include "inkview.h"

class Config;
class Messenger;

class Keyboard_Handler {
public:
    static constexpr int max_text = 255;

    Keyboard_Handler(Messenger& messenger, Config& config);
    ~Keyboard_Handler();
    Keyboard_Handler(const Keyboard_Handler&) = delete;
    Keyboard_Handler& operator=(const Keyboard_Handler&) = delete;

    int active_keyboard() const;
    void use_custom_keyboard(bool use);
    void show(const std::string& text);
    // Opens the keyboard whose letters go to the shell as Ctrl with each letter.
    void show_control();
    // Opens the keyboard whose text goes to the program as it stands, without Enter.
    void show_typing();
    void kbd_handler(char* text);
    static void static_kbd_handler(char* text);

    static Handling<Keyboard_Handler> s_handling_keyboard;

private:
    bool custom_layout_available() const;
    void open_keyboard(const char* title);
    // Where the keyboard opens, as its flags: away from the prompt.
    int placement();

    Messenger& messenger;
    bool open;
    char buffer[max_text + 1];
    irect covered{};  // the open keyboard's area, as the platform tells it
    std::string keyboard_file;
    bool use_custom;
    enum class Mode { command, control, typing };
    Mode mode;  // what the open keyboard's text is
};

// The on-screen keyboard: opens it preset with a text and turns what the user
// confirms into a command for the shell.
#pragma once

#include <string>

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
    // Opens the keyboard whose letters go to the shell as Ctrl with each letter,
    // and with Alt too when alt.
    void show_control(bool alt);
    // Opens the keyboard whose text goes to the program as it stands, without
    // Enter (each character with Alt when alt).
    void show_typing(bool alt);
    void kbd_handler(char* text);
    static void static_kbd_handler(char* text);

    static Keyboard_Handler* s_handling_keyboard;

private:
    bool custom_layout_available() const;
    void open_keyboard(const char* title);
    void send_keys(std::string keys);

    Messenger& messenger;
    bool open;
    char buffer[max_text + 1];
    std::string keyboard_file;
    bool use_custom;
    // On the emulated screen the text goes as typed, and Enter is a carriage return.
    bool emulating;
    enum class Mode { command, control, typing };
    Mode mode;  // what the open keyboard's text is
    bool alt;   // its characters go with Alt
};

#include "input/keyboard_handler.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "config/config.h"
#include "inkview.h"
#include "messages/messenger.h"

namespace {

const char* const keyboard_title = "Enter shell command (or 'exit' to quit)";
// While a program runs in the shell's foreground the text goes to it.
const char* const program_title = "Text for the running program";
const char* const control_title = "Letters to send with Ctrl";
const char* const typing_title = "Text to send as it is, without Enter";

// Ctrl with a letter, or with one of @[\]^_ and ?, as a terminal's keyboard sends it.
char with_control(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 1);
    if (c == '?') return 0x7f;
    if (c >= '@' && c <= '_') return static_cast<char>(c - '@');
    return c;
}

}  // namespace

Keyboard_Handler* Keyboard_Handler::s_handling_keyboard = nullptr;

Keyboard_Handler::Keyboard_Handler(Messenger& messenger, Config& config)
    : messenger(messenger),
      open(false),
      buffer{},
      keyboard_file(config.keyboard_file),
      mode(Mode::command) {
    use_custom = custom_layout_available();
    s_handling_keyboard = this;
}

Keyboard_Handler::~Keyboard_Handler() {
    if (s_handling_keyboard == this) s_handling_keyboard = nullptr;
}

// Tested at every use: a layout file that disappears stops being used.
bool Keyboard_Handler::custom_layout_available() const {
    return !keyboard_file.empty() && access(keyboard_file.c_str(), R_OK) == 0;
}

int Keyboard_Handler::active_keyboard() const {
    if (!custom_layout_available()) return -1;
    return use_custom ? 0 : 1;
}

void Keyboard_Handler::use_custom_keyboard(bool use) {
    if (custom_layout_available()) use_custom = use;
}

void Keyboard_Handler::show(const std::string& text) {
    if (open) return;
    const size_t length = std::min(text.size(), static_cast<size_t>(max_text));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    buffer[max_text] = '\0';
    mode = Mode::command;
    request::Shell_In_Foreground shell{};
    open_keyboard(messenger.send(shell).result ? keyboard_title : program_title);
}

void Keyboard_Handler::show_control() {
    if (open) return;
    buffer[0] = '\0';
    mode = Mode::control;
    open_keyboard(control_title);
}

void Keyboard_Handler::show_typing() {
    if (open) return;
    buffer[0] = '\0';
    mode = Mode::typing;
    open_keyboard(typing_title);
}

// The framework's keyboard covers at most the lower half of the screen: a
// prompt there would be hidden, and the keyboard goes to the top instead.
int Keyboard_Handler::placement() {
    request::Get_Prompt_Bottom prompt{};
    return messenger.send(prompt).result > ScreenHeight() / 2 ? KBD_SCREENTOP : 0;
}

void Keyboard_Handler::open_keyboard(const char* title) {
    open = true;
    const int flags = placement();
    messenger.send(message::Suspend_Display{true});
    if (active_keyboard() == 0) {
        OpenCustomKeyboard(keyboard_file.c_str(), title, buffer, max_text, flags,
                           static_kbd_handler);
    } else {
        OpenKeyboard(title, buffer, max_text, flags, static_kbd_handler);
    }
    // Asked while it is open: it is laid out then, and may be gone by its answer.
    covered = irect{};
    GetKeyboardRect(&covered);
}

void Keyboard_Handler::kbd_handler(char* text) {
    open = false;
    messenger.send(message::Suspend_Display{false, covered.x, covered.y, covered.w, covered.h});
    if (!text) return;
    if (mode == Mode::control) {
        std::string keys(text);
        for (char& c : keys) c = with_control(c);
        if (!keys.empty()) messenger.send(message::Typed_Keys{keys});
        return;
    }
    if (mode == Mode::typing) {
        const std::string keys(text);
        if (!keys.empty()) messenger.send(message::Typed_Keys{keys});
        return;
    }
    messenger.send(message::Typed_Text{std::string(text)});
}

void Keyboard_Handler::static_kbd_handler(char* text) {
    if (s_handling_keyboard) s_handling_keyboard->kbd_handler(text);
}

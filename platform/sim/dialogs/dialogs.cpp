// The platform's dialogs and the test API that answers them. A dialog closes
// before its handler runs, so the handler may open the next one.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dialog_view.h"
#include "menu_tree.h"
#include "state.h"

namespace sim {

namespace {

// Null when another kind of dialog, or none, is open. The pointer leads into the shared state and
// dies with the next show() or close_dialog(), so whatever is needed after closing must be copied
// first.
template <typename Kind>
Kind* open_dialog() {
    return std::get_if<Kind>(&state().dialog);
}

// A dialog that is still open is replaced without its handler being told.
void show(Dialog dialog) {
    state().dialog = std::move(dialog);
    refresh_panel();
}

void close_dialog() {
    show(std::monostate{});
}

void refuse(const std::string& why) {
    std::fprintf(stderr, "sim: %s\n", why.c_str());
}

Keyboard_Dialog keyboard(const char* title, char* buffer, int maxlen, int flags,
                         iv_keyboardhandler handler) {
    Keyboard_Dialog dialog;
    dialog.at_top = (flags & KBD_SCREENTOP) != 0;
    dialog.title = title ? title : "";
    dialog.buffer = buffer;
    // A negative length counts as 0. The text's size must never exceed maxlen, because
    // keyboard_type() subtracts the two as unsigned numbers.
    dialog.maxlen = maxlen > 0 ? maxlen : 0;
    dialog.handler = handler;
    // strnlen() stops at maxlen, so a buffer with no terminator in that range isn't read beyond
    // it.
    if (buffer) dialog.text.assign(buffer, strnlen(buffer, static_cast<size_t>(dialog.maxlen)));
    return dialog;
}

// In UTF-8 the bytes after the first of a character have 10 as their top two bits.
bool continuation_byte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string without_last_character(const std::string& text) {
    size_t end = text.size();
    if (end == 0) return text;
    --end;
    const size_t longest_sequence = 4;
    size_t start = end;
    // Steps back over at most three continuation bytes, since a UTF-8 character has no more than
    // four bytes. For the bytes 61 C3 A9, start goes from 2 to 1 and the result is the single byte
    // 61.
    while (start > 0 && end - start < longest_sequence - 1 && continuation_byte(text[start])) {
        --start;
    }
    const unsigned char lead = static_cast<unsigned char>(text[start]);
    // If no lead byte is found before the continuation bytes, the text isn't well formed and just
    // its last byte goes: 61 A9 becomes 61.
    const bool sequence = lead >= 0xC0 && continuation_byte(text[end]);
    return text.substr(0, sequence ? start : end);
}

std::optional<Dialog_Area> open_dialog_area() {
    const int width = screen_width();
    const int height = screen_height();
    irect area{};
    std::string kind;
    std::string title;
    std::string text;
    if (const Keyboard_Dialog* keyboard = open_dialog<Keyboard_Dialog>()) {
        kind = "keyboard";
        area = keyboard_view(*keyboard, width, height).rect;
    } else if (const Menu_Dialog* menu = open_dialog<Menu_Dialog>()) {
        kind = "menu";
        bool first = true;
        for (const Menu_Box& box : menu_boxes(*menu, width, height)) {
            // The first box is taken as it is; joining it to the all-zero area would stretch the
            // result to the panel's corner.
            if (first) {
                area = box.rect;
                first = false;
                continue;
            }
            // The far edges must be worked out before x and y move, as w and h still count from
            // the old corner. A menu at x 100, 200 wide, with a submenu at 298, 150 wide, gives a
            // right edge of 448 and a width of 348.
            const int right = std::max(area.x + area.w, box.rect.x + box.rect.w);
            const int bottom = std::max(area.y + area.h, box.rect.y + box.rect.h);
            area.x = std::min(area.x, box.rect.x);
            area.y = std::min(area.y, box.rect.y);
            area.w = right - area.x;
            area.h = bottom - area.y;
        }
    } else if (open_dialog<Rotate_Dialog>()) {
        kind = "rotate";
        area = rotate_box_rect(width, height);
    } else if (const Message_Dialog* message = open_dialog<Message_Dialog>()) {
        kind = "message";
        area = message_view(*message, width, height).rect;
        title = message->title;
        text = message->text;
    } else {
        return std::nullopt;
    }
    return Dialog_Area{kind, area.x, area.y, area.w, area.h, title, text};
}

bool keyboard_open() {
    return open_dialog<Keyboard_Dialog>() != nullptr;
}

bool keyboard_is_custom() {
    const Keyboard_Dialog* dialog = open_dialog<Keyboard_Dialog>();
    return dialog && dialog->custom;
}

std::string keyboard_layout() {
    const Keyboard_Dialog* dialog = open_dialog<Keyboard_Dialog>();
    return dialog ? dialog->layout : "";
}

// Empty both when no keyboard is open and when it was opened without a title; keyboard_open()
// tells these apart.
std::string keyboard_title() {
    const Keyboard_Dialog* dialog = open_dialog<Keyboard_Dialog>();
    return dialog ? dialog->title : "";
}

std::string keyboard_text() {
    const Keyboard_Dialog* dialog = open_dialog<Keyboard_Dialog>();
    return dialog ? dialog->text : "";
}

int keyboard_maxlen() {
    const Keyboard_Dialog* dialog = open_dialog<Keyboard_Dialog>();
    return dialog ? dialog->maxlen : 0;
}

void keyboard_type(const std::string& text) {
    Keyboard_Dialog* dialog = open_dialog<Keyboard_Dialog>();
    if (!dialog) return refuse("no keyboard is open");
    // What goes beyond maxlen is dropped silently: with maxlen 5 and "abc" in the field, typing
    // "xyz" leaves "abcxy". The application's buffer isn't touched until keyboard_confirm().
    const size_t room = static_cast<size_t>(dialog->maxlen) - dialog->text.size();
    dialog->text += text.substr(0, room);
    refresh_panel();
}

void keyboard_erase() {
    Keyboard_Dialog* dialog = open_dialog<Keyboard_Dialog>();
    if (!dialog) return refuse("no keyboard is open");
    dialog->text.clear();
    refresh_panel();
}

void keyboard_confirm() {
    Keyboard_Dialog* open = open_dialog<Keyboard_Dialog>();
    if (!open) return refuse("no keyboard is open");
    // A full copy, because close_dialog() destroys the open one while its text, buffer and handler
    // are still needed, and the handler may open another keyboard.
    const Keyboard_Dialog dialog = *open;
    close_dialog();
    // Without a buffer of the application's the text lives here until the next confirm.
    static std::string unbuffered;
    char* text = dialog.buffer;
    if (text) {
        // The text can be maxlen bytes long and the terminator follows it, so the application's
        // buffer must have room for maxlen + 1 bytes.
        std::memcpy(text, dialog.text.data(), dialog.text.size());
        text[dialog.text.size()] = '\0';
    } else {
        unbuffered = dialog.text;
        text = unbuffered.data();
    }
    if (dialog.handler) dialog.handler(text);
    deliver_pending_repaint();
}

// The handler gets null in place of a text, and the application's buffer keeps what it held.
void keyboard_cancel() {
    const Keyboard_Dialog* open = open_dialog<Keyboard_Dialog>();
    if (!open) return refuse("no keyboard is open");
    // Copied out before closing, since open points into the dialog that close_dialog() replaces.
    // The other answers that call a handler do the same.
    const iv_keyboardhandler handler = open->handler;
    close_dialog();
    if (handler) handler(nullptr);
    deliver_pending_repaint();
}

bool menu_open() {
    return open_dialog<Menu_Dialog>() != nullptr;
}

const imenu* menu_items() {
    const Menu_Dialog* dialog = open_dialog<Menu_Dialog>();
    return dialog ? dialog->items : nullptr;
}

int menu_x() {
    const Menu_Dialog* dialog = open_dialog<Menu_Dialog>();
    return dialog ? dialog->x : 0;
}

int menu_y() {
    const Menu_Dialog* dialog = open_dialog<Menu_Dialog>();
    return dialog ? dialog->y : 0;
}

// A refused index leaves the menu open and calls no handler, so the caller can try again. An
// accepted one reaches the handler unchanged.
bool menu_choose(int index) {
    const Menu_Dialog* open = open_dialog<Menu_Dialog>();
    if (!open) {
        refuse("no menu is open");
        return false;
    }
    if (!menu_has_choosable(open->items, index)) {
        refuse("menu entry " + std::to_string(index) + " cannot be chosen");
        return false;
    }
    const iv_menuhandler handler = open->handler;
    close_dialog();
    if (handler) handler(index);
    deliver_pending_repaint();
    return true;
}

// A path that leads to no entry leaves the menu open and puts the cause in why, which may be null.
// An index that was found still goes through the checks of menu_choose().
bool menu_choose_path(const std::string& path, std::string* why) {
    const Menu_Dialog* open = open_dialog<Menu_Dialog>();
    std::string reason = "no menu is open";
    const std::optional<int> index =
        open ? menu_index_of_path(open->items, path, reason) : std::nullopt;
    if (!index) {
        if (why) *why = reason;
        return false;
    }
    return menu_choose(*index);
}

std::string menu_dump() {
    const Menu_Dialog* open = open_dialog<Menu_Dialog>();
    return open ? menu_listing(open->items) : "";
}

void menu_cancel() {
    const Menu_Dialog* open = open_dialog<Menu_Dialog>();
    if (!open) return refuse("no menu is open");
    const iv_menuhandler handler = open->handler;
    close_dialog();
    // -1 tells the handler that nothing was chosen.
    if (handler) handler(-1);
    deliver_pending_repaint();
}

bool rotate_box_open() {
    return open_dialog<Rotate_Dialog>() != nullptr;
}

// The orientation is only handed to the handler; the screen isn't turned here.
bool rotate_choose(int orientation) {
    const Rotate_Dialog* open = open_dialog<Rotate_Dialog>();
    if (!open) {
        refuse("no rotate box is open");
        return false;
    }
    if (orientation < 0 || orientation > 3) {
        refuse("orientation " + std::to_string(orientation) + " is not one of 0 to 3");
        return false;
    }
    const iv_rotatehandler handler = open->handler;
    close_dialog();
    if (handler) handler(orientation);
    deliver_pending_repaint();
    return true;
}

// Unlike a cancelled menu or keyboard, this doesn't call the handler.
void rotate_cancel() {
    if (!rotate_box_open()) return refuse("no rotate box is open");
    close_dialog();
    deliver_pending_repaint();
}

bool message_open() {
    return open_dialog<Message_Dialog>() != nullptr;
}

int message_icon() {
    const Message_Dialog* open = open_dialog<Message_Dialog>();
    return open ? open->icon : 0;
}

std::string message_title() {
    const Message_Dialog* open = open_dialog<Message_Dialog>();
    return open ? open->title : "";
}

std::string message_text() {
    const Message_Dialog* open = open_dialog<Message_Dialog>();
    return open ? open->text : "";
}

void message_close() {
    if (!message_open()) return refuse("no message box is open");
    close_dialog();
    deliver_pending_repaint();
}

namespace {

const char* const message_timer = "sim:message";

// The box may have been closed before its time ran out; the check keeps message_close() from
// printing a refusal then.
void message_time_passed() {
    if (message_open()) message_close();
}

}  // namespace

}  // namespace sim

extern "C" {

// Returns with the keyboard merely shown; the handler runs later, from keyboard_confirm() or
// keyboard_cancel(). The buffer is kept as a pointer and written on confirm, so it must live until
// then.
void OpenKeyboard(const char* title, char* buffer, int maxlen, int flags,
                  iv_keyboardhandler handler) {
    sim::show(sim::keyboard(title, buffer, maxlen, flags, handler));
}

void OpenCustomKeyboard(const char* layout_file, const char* title, char* buffer, int maxlen,
                        int flags, iv_keyboardhandler handler) {
    sim::Keyboard_Dialog dialog = sim::keyboard(title, buffer, maxlen, flags, handler);
    dialog.custom = true;
    // Only the file's name is kept, for the heading. The keys are laid out as on the plain
    // keyboard, one heading row further down.
    dialog.layout = layout_file ? layout_file : "";
    sim::show(std::move(dialog));
}

// The entries are kept as a pointer, so they must stay in place while the menu is open. The second
// argument is ignored, and no submenu is open at first.
void OpenMenu(imenu* items, int, int x, int y, iv_menuhandler handler) {
    sim::show(sim::Menu_Dialog{items, x, y, handler, {}});
}

void OpenRotateBox(iv_rotatehandler handler) {
    sim::show(sim::Rotate_Dialog{handler});
}

// Returns at once, as the framework may: the box stays until tapped or until
// the timeout; a timeout of 0 or less keeps it until tapped.
void Message(int icon, const char* title, const char* text, int timeout) {
    // A null title or text becomes an empty string, because a std::string can't be built from a
    // null pointer.
    sim::show(sim::Message_Dialog{icon, title ? title : "", text ? text : ""});
    if (timeout > 0) SetWeakTimer(sim::message_timer, sim::message_time_passed, timeout);
}

// The open keyboard's rectangle on the panel; all zero when none is open.
void GetKeyboardRect(irect* rect) {
    // A null rect is ignored. Otherwise the rectangle is worked out anew from the current screen
    // size, so it follows a change of orientation.
    if (!rect) return;
    const sim::Keyboard_Dialog* keyboard = sim::open_dialog<sim::Keyboard_Dialog>();
    *rect = keyboard ? sim::keyboard_view(*keyboard, sim::screen_width(), sim::screen_height()).rect
                     : irect{};
}

}  // extern "C"

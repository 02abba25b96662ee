/*
 * Turns key releases and repeats into messages: a short press acts when the key is released, a
 * held one at its first repeat. The result is 1 when a message was sent and 0 otherwise.
 */
#include "input/button_handler.h"

#include "inkview.h"
#include "messages/messenger.h"

Button_Handler::Button_Handler(Messenger& messenger, int32_t orientation)
    : messenger(messenger), orientation(orientation) {}

// In orientations 1 and 2 the previous and next keys trade places; other keys pass unchanged.
int Button_Handler::factor_in_orientation(int key) const {
    if (orientation != 1 && orientation != 2) return key;
    if (key == IV_KEY_PREV) return IV_KEY_NEXT;
    if (key == IV_KEY_NEXT) return IV_KEY_PREV;
    return key;
}

int Button_Handler::handle(int type, int key, int count) {
    // The swap happens once, here: the two handlers take the key as already swapped and do not
    // look at the orientation.
    const int meant = factor_in_orientation(key);
    switch (type) {
        case EVT_KEYRELEASE:
            return handle_release(meant, count);
        case EVT_KEYREPEAT:
            return handle_repeat(meant, count);
        default:
            return 0;
    }
}

int Button_Handler::handle_release(int key, int count) {
    // A release after a hold ends the font change, not a short press.
    if (count != 0) return 0;
    switch (key) {
        case IV_KEY_MENU:
            messenger.send(message::Show_Keyboard{std::string()});
            return 1;
        case IV_KEY_PREV:
            messenger.send(message::Show_Menu{ScreenWidth() / 2, ScreenHeight() / 2});
            return 1;
        case IV_KEY_NEXT:
            messenger.send(message::Toggle_Recording{});
            return 1;
        default:
            return 0;
    }
}

int Button_Handler::handle_repeat(int key, int count) {
    // Only the first repeat counts, so one hold changes the font by a single step however long it
    // lasts.
    if (count != 1) return 0;
    switch (key) {
        case IV_KEY_PREV:
            messenger.send(message::Change_Font_Size{-1});
            return 1;
        case IV_KEY_NEXT:
            messenger.send(message::Change_Font_Size{+1});
            return 1;
        default:
            return 0;
    }
}

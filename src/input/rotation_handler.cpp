/*
 * Opens the platform's rotation dialog and passes its answer on as a Set_Orientation message; the
 * plain callback finds the object through the static pointer.
 */
#include "input/rotation_handler.h"

#include "messages/messenger.h"
#include "inkview.h"

Rotation_Handler* Rotation_Handler::s_handling_rotation = nullptr;

Rotation_Handler::Rotation_Handler(Messenger& messenger, Config&) : messenger(messenger) {
    s_handling_rotation = this;
}

Rotation_Handler::~Rotation_Handler() {
    // A handler constructed later may have taken the pointer over, and then keeps it.
    if (s_handling_rotation == this) s_handling_rotation = nullptr;
}

void Rotation_Handler::show() {
    OpenRotateBox(static_rotation_handler);
}

void Rotation_Handler::rotation_handler(int orientation) {
    messenger.send(message::Set_Orientation{orientation});
}

void Rotation_Handler::static_rotation_handler(int orientation) {
    if (s_handling_rotation) s_handling_rotation->rotation_handler(orientation);
}

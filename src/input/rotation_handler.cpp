/*
 * Opens the platform's rotation dialog and sends its answer on, unchecked, as Set_Orientation. The
 * dialog takes a plain function, so the answer comes in through the static handler, which reaches
 * the object through s_handling_rotation.
 */
#include "input/rotation_handler.h"

#include "inkview.h"
#include "messages/messenger.h"

Handling<Rotation_Handler> Rotation_Handler::s_handling_rotation;

Rotation_Handler::Rotation_Handler(Messenger& messenger, Config&) : messenger(messenger) {
    s_handling_rotation.take(this);
}

Rotation_Handler::~Rotation_Handler() {
    s_handling_rotation.forget(this);
}

void Rotation_Handler::show() {
    OpenRotateBox(static_rotation_handler);
}

void Rotation_Handler::rotation_handler(int orientation) {
    messenger.send(message::Set_Orientation{orientation});
}

void Rotation_Handler::static_rotation_handler(int orientation) {
    s_handling_rotation.call(&Rotation_Handler::rotation_handler, orientation);
}

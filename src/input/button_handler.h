// The reader's hardware keys: keyboard, menu, recording and font size.
#pragma once

#include <cstdint>

class Messenger;

class Button_Handler {
public:
    Button_Handler(Messenger& messenger, int32_t orientation);

    int handle(int type, int key, int count);
    int factor_in_orientation(int key) const;
    int handle_release(int key, int count);
    int handle_repeat(int key, int count);
    void set_orientation(int32_t new_orientation) { orientation = new_orientation; }

private:
    Messenger& messenger;
    int32_t orientation;
};

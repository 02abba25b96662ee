// Touch gestures: taps by zone, swipes, the long press and the pinch.
#pragma once

#include <cstdint>

class Messenger;

class Pointer_Handler {
public:
    Pointer_Handler(Messenger& messenger, int32_t width, int32_t height);

    int handle(int type, int par1, int par2);
    void display_size_change(int32_t new_width, int32_t new_height);
    // The screen's row of keys along the bottom takes the taps there; 0 without one.
    void set_key_row_height(int32_t new_height) { key_row_height = new_height; }
    static int32_t dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    int32_t max_excursion(int32_t x, int32_t y) const;
    int two_fingers_done();

private:
    int handle_pointer_up(int32_t x, int32_t y);
    int handle_pointer_down(int32_t x, int32_t y);
    int handle_pointer_move(int32_t x, int32_t y);
    int handle_pointer_long(int32_t x, int32_t y);
    int handle_pinch(int32_t unused, int32_t count);

    Messenger& messenger;
    bool tracking = false;
    bool pinching = false;
    int32_t down_x = 0;
    int32_t down_y = 0;
    int32_t pinch_start = 0;
    int32_t pinch_now = 0;
    int32_t excursion = 0;
    int32_t width;
    int32_t height;
    int32_t key_row_height = 0;
};

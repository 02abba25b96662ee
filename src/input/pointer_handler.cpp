/*
 * Turns touch events into at most one message per gesture: a tap, a swipe, a long press or a
 * pinch. A pointer down starts tracking, and moves record how far the finger has strayed. A
 * pointer up, a long press or a pinch falling to one finger ends tracking, after which events are
 * ignored until the next pointer down.
 */
#include "input/pointer_handler.h"

#include <algorithm>
#include <cmath>

#include "inkview.h"
#include "messages/messenger.h"

namespace {

constexpr int32_t swipe_threshold = 15;
constexpr int32_t corner_size = 75;
constexpr int32_t pixels_per_font_step = 100;

}  // namespace

Pointer_Handler::Pointer_Handler(Messenger& messenger, int32_t width, int32_t height)
    : messenger(messenger), width(width), height(height) {}

int Pointer_Handler::handle(int type, int par1, int par2) {
    switch (type) {
        case EVT_POINTERUP:
            return handle_pointer_up(par1, par2);
        case EVT_POINTERDOWN:
            return handle_pointer_down(par1, par2);
        case EVT_POINTERMOVE:
            return handle_pointer_move(par1, par2);
        case EVT_POINTERLONG:
            return handle_pointer_long(par1, par2);
        case EVT_MTSYNC:
            return handle_pinch(par1, par2);
        default:
            return 0;
    }
}

void Pointer_Handler::display_size_change(int32_t new_width, int32_t new_height) {
    width = new_width;
    height = new_height;
}

int32_t Pointer_Handler::dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Doubles keep the differences and their squares from overflowing. The result is cut to whole
    // pixels, so 15.9 counts as 15.
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

int32_t Pointer_Handler::max_excursion(int32_t x, int32_t y) const {
    // The farthest point counts, not the last: a finger that strays 40 pixels and returns has
    // still swiped, not tapped.
    return std::max(excursion, dist(x, y, down_x, down_y));
}

int Pointer_Handler::two_fingers_done() {
    pinching = false;
    // The division rounds toward zero: fingers 250 pixels farther apart give 2 steps, 99 pixels
    // closer give 0 and nothing is sent.
    const int32_t steps = (pinch_now - pinch_start) / pixels_per_font_step;
    if (steps != 0) messenger.send(message::Change_Font_Size{steps});
    return 1;
}

int Pointer_Handler::handle_pointer_down(int32_t x, int32_t y) {
    // Another pointer down during a gesture leaves its starting point alone.
    if (tracking) return 0;
    excursion = 0;
    down_x = x;
    down_y = y;
    tracking = true;
    pinching = false;
    return 1;
}

int Pointer_Handler::handle_pointer_move(int32_t x, int32_t y) {
    if (!tracking || pinching) return 0;
    excursion = max_excursion(x, y);
    return 1;
}

int Pointer_Handler::handle_pointer_long(int32_t x, int32_t y) {
    if (!tracking || pinching) return 0;
    excursion = max_excursion(x, y);
    // Past the threshold this is a swipe, and tracking stays on for the pointer up to finish it.
    if (excursion > swipe_threshold) return 0;
    // Without this the release after the long press would count as a tap too.
    tracking = false;
    messenger.send(message::Show_Menu{x, y});
    return 1;
}

int Pointer_Handler::handle_pinch(int32_t, int32_t count) {
    if (!tracking) return 0;
    if (!pinching && count <= 1) return 0;
    iv_mtinfo points[2]{};
    if (!messenger.GetTouchInfo(points)) return 0;
    const int32_t distance = dist(points[0].x, points[0].y, points[1].x, points[1].y);
    if (!pinching) {
        if (count == 2) {
            pinch_start = distance;
            pinch_now = distance;
            pinching = true;
        }
        return 1;
    }
    // Other counts leave pinch_now at the last distance measured with two fingers, and that is
    // what the end of the pinch uses.
    if (count == 2) {
        pinch_now = distance;
    } else if (count == 1) {
        tracking = false;
        two_fingers_done();
    }
    return 1;
}

int Pointer_Handler::handle_pointer_up(int32_t x, int32_t y) {
    if (!tracking) return 0;
    tracking = false;
    // Tested before the swipe, since a finger lifted from a pinch may be far from where it went
    // down.
    if (pinching) return two_fingers_done();
    excursion = max_excursion(x, y);
    if (excursion > swipe_threshold) {
        // Only the vertical part is sent: from 300 to 500 gives 200.
        messenger.send(message::Shift_Display{y - down_y});
        return 1;
    }
    // Taps are placed by where the finger went down. The order matters where areas overlap: the
    // key row wins over the corners and the menu area.
    if (down_y >= height - key_row_height) {
        messenger.send(message::Key_Row_Tap{down_x, down_y});
    } else if (down_x >= width - corner_size && down_y <= corner_size) {
        messenger.send(message::Toggle_Recording{});
    } else if (down_x <= corner_size && down_y <= corner_size) {
        messenger.send(message::Close{});
    } else if (down_x <= width / 4 && down_y >= (3 * height) / 4) {
        messenger.send(message::Show_Menu{down_x, down_y});
    } else {
        messenger.send(message::Show_Keyboard{std::string()});
    }
    return 1;
}

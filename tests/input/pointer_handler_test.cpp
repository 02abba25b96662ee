#include "input/pointer_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_messenger.h"

namespace {

// Negative, so it cannot be confused with a real distance between fingers.
constexpr int no_fingers = -1;

struct Event {
    int type;
    int par1;
    int par2;
    // What handle() must return: 1 when the event is taken as part of a gesture, 0 when it is
    // ignored.
    int answer;
    int finger_distance = no_fingers;  // touch points this far apart before the event
};

struct Gesture_Case {
    const char* name;
    std::vector<Event> events;
    std::vector<std::string> sent;
    // When false, the fake offers no touch points, and multi-touch events must then be ignored so
    // that the gesture stays a tap.
    bool touch_info = true;
};

Event down(int x, int y, int answer = 1) {
    return {EVT_POINTERDOWN, x, y, answer};
}
Event move(int x, int y, int answer = 1) {
    return {EVT_POINTERMOVE, x, y, answer};
}
Event up(int x, int y, int answer = 1) {
    return {EVT_POINTERUP, x, y, answer};
}
// Has no default answer, because a long press is taken only near the press point and is refused
// after a move, far away or during a pinch.
Event long_press(int x, int y, int answer) {
    return {EVT_POINTERLONG, x, y, answer};
}
// The finger count goes into par2. A pinch starts at the first update with two fingers and ends
// with a one-finger update or the pointer-up. Its first and last distances count, with one font
// step per full 100 pixels: 120 to 350 is 230 and gives 2, while 120 to 210 is 90 and sends
// nothing.
Event fingers(int count, int distance, int answer = 1) {
    return {EVT_MTSYNC, 0, count, answer, distance};
}

// On 600 by 800 the top corners reach 75 pixels inwards, so x 525 is inside on the right and 524
// is not. The bottom-left zone is x up to 150 and y from 600. The largest distance from the press
// point separates taps from swipes: a move by 9 and 12 is 15 away and still a tap, 16 is a swipe.
// A swipe stays one even when it returns to its start, and it sends the y of the up event minus
// that of the press, so upward is negative.
const Gesture_Case gesture_cases[] = {
    {"tap top right", {down(560, 40), up(560, 40)}, {"Toggle_Recording"}},
    {"tap top left", {down(40, 40), up(40, 40)}, {"Close"}},
    {"tap bottom left", {down(100, 700), up(100, 700)}, {"Show_Menu 100 700"}},
    {"tap elsewhere", {down(300, 400), up(300, 400)}, {"Show_Keyboard "}},
    {"top right corner edge", {down(525, 75), up(525, 75)}, {"Toggle_Recording"}},
    {"just outside top right", {down(524, 75), up(524, 75)}, {"Show_Keyboard "}},
    {"top left corner edge", {down(75, 75), up(75, 75)}, {"Close"}},
    {"just below top left", {down(75, 76), up(75, 76)}, {"Show_Keyboard "}},
    {"bottom left quarter edge", {down(150, 600), up(150, 600)}, {"Show_Menu 150 600"}},
    {"right of bottom left", {down(151, 600), up(151, 600)}, {"Show_Keyboard "}},
    {"above bottom left", {down(150, 599), up(150, 599)}, {"Show_Keyboard "}},
    {"the press point decides the zone", {down(40, 40), move(45, 45), up(50, 50)}, {"Close"}},
    {"a wobble of 15 pixels is a tap",
     {down(300, 400), move(309, 412), up(300, 400)},
     {"Show_Keyboard "}},
    {"16 pixels make a swipe",
     {down(300, 400), move(300, 416), up(300, 410)},
     {"Shift_Display 10"}},
    {"a swipe back to its start",
     {down(300, 400), move(300, 500), up(300, 400)},
     {"Shift_Display 0"}},
    {"a swipe down", {down(300, 200), move(300, 400), up(300, 500)}, {"Shift_Display 300"}},
    {"a swipe up", {down(300, 500), up(300, 300)}, {"Shift_Display -200"}},
    {"a horizontal swipe", {down(100, 400), move(300, 403), up(400, 405)}, {"Shift_Display 5"}},
    {"a long press and the pointer-up it swallows",
     {down(300, 400), long_press(302, 401, 1), up(302, 401, 0)},
     {"Show_Menu 302 401"}},
    {"a long press after moving",
     {down(300, 400), move(300, 450), long_press(300, 450, 0), up(300, 450)},
     {"Shift_Display 50"}},
    {"a long press far from the press point",
     {down(300, 400), long_press(300, 420, 0), up(300, 400)},
     {"Shift_Display 0"}},
    {"a pinch spreading by 230",
     {down(300, 400), fingers(2, 120), fingers(2, 200), fingers(2, 350), fingers(1, 350),
      up(300, 400, 0)},
     {"Change_Font_Size 2"}},
    {"a pinch spreading by 90",
     {down(300, 400), fingers(2, 120), fingers(2, 210), fingers(1, 210), up(300, 400, 0)},
     {}},
    {"a pinch closing by 230",
     {down(300, 400), fingers(2, 350), fingers(2, 120), fingers(1, 120)},
     {"Change_Font_Size -2"}},
    {"a pinch ended by the pointer-up",
     {down(300, 400), fingers(2, 100), fingers(2, 400), up(300, 400)},
     {"Change_Font_Size 3"}},
    {"moves during a pinch are ignored",
     {down(300, 400), fingers(2, 100), move(300, 600, 0), long_press(300, 600, 0), up(300, 600)},
     {}},
    {"one touch point starts no pinch",
     {down(300, 400), fingers(1, 100, 0), up(300, 400)},
     {"Show_Keyboard "}},
    {"no pinch without touch information",
     {down(300, 400), fingers(2, 100, 0), fingers(2, 400, 0), fingers(1, 400, 0), up(300, 400)},
     {"Show_Keyboard "},
     false},
    {"multi-touch without a finger down", {fingers(2, 100, 0)}, {}},
    {"a second press during a gesture",
     {down(300, 400), down(40, 40, 0), up(300, 400)},
     {"Show_Keyboard "}},
    {"events without a press", {move(300, 400, 0), long_press(300, 400, 0), up(300, 400, 0)}, {}},
    {"other pointer events",
     {{EVT_POINTERHOLD, 300, 400, 0}, {EVT_POINTERDRAG, 300, 400, 0}, {EVT_SHOW, 0, 0, 0}},
     {}},
};

class Pointer_Handler_Test : public testing::Test {
protected:
    void SetUp() override { fake::clear(); }

    // Puts both fingers at the same height with the first fixed at x 200, so the distance between
    // them is exactly the number given.
    static void place_fingers(int distance) {
        fake::answers().touch[0] = {1, 200, 400, 0, 0, 0, 0};
        fake::answers().touch[1] = {1, 200 + distance, 400, 0, 0, 0, 0};
    }

    Fake_Messenger messenger;
};

TEST_F(Pointer_Handler_Test, GesturesOnAPortraitScreen) {
    for (const Gesture_Case& c : gesture_cases) {
        SCOPED_TRACE(c.name);
        fake::clear();
        fake::answers().touch_available = c.touch_info;
        // A new handler per row, since some rows end in the middle of a gesture.
        Pointer_Handler pointer(messenger, 600, 800);
        for (size_t i = 0; i < c.events.size(); ++i) {
            const Event& e = c.events[i];
            // The points must be in place before the event, because the handler reads them while
            // handling it.
            if (e.finger_distance != no_fingers) place_fingers(e.finger_distance);
            EXPECT_EQ(pointer.handle(e.type, e.par1, e.par2), e.answer) << "event " << i;
        }
        EXPECT_EQ(fake::sent(), c.sent);
    }
}

TEST_F(Pointer_Handler_Test, TapZonesFollowTheScreenSize) {
    Pointer_Handler pointer(messenger, 600, 800);
    pointer.display_size_change(800, 600);
    // The point 560 40 was in the top-right corner at a width of 600 but is outside it at 800,
    // where 760 40 is inside. The bottom-left zone grows to x 200 and now begins higher, so 200
    // 460 falls into it.
    for (auto [x, y] : {std::pair{560, 40}, std::pair{760, 40}, std::pair{200, 460}}) {
        pointer.handle(EVT_POINTERDOWN, x, y);
        pointer.handle(EVT_POINTERUP, x, y);
    }
    EXPECT_EQ(fake::sent(), (std::vector<std::string>{"Show_Keyboard ", "Toggle_Recording",
                                                      "Show_Menu 200 460"}));
}

TEST_F(Pointer_Handler_Test, AGestureAfterAPinchStartsAfresh) {
    fake::answers().touch_available = true;
    Pointer_Handler pointer(messenger, 600, 800);
    pointer.handle(EVT_POINTERDOWN, 300, 400);
    place_fingers(100);
    pointer.handle(EVT_MTSYNC, 0, 2);
    // One finger left ends the pinch without a pointer-up. The spread did not change, so nothing
    // is sent.
    pointer.handle(EVT_MTSYNC, 0, 1);
    // Answered with 1, unlike a second press during a gesture: the ended pinch must not block the
    // next press.
    EXPECT_EQ(pointer.handle(EVT_POINTERDOWN, 560, 40), 1);
    EXPECT_EQ(pointer.handle(EVT_POINTERUP, 560, 40), 1);
    EXPECT_EQ(fake::sent(), std::vector<std::string>{"Toggle_Recording"});
}

TEST(Pointer_Handler_Dist, TruncatesTowardZero) {
    EXPECT_EQ(Pointer_Handler::dist(0, 0, 3, 4), 5);
    EXPECT_EQ(Pointer_Handler::dist(3, 4, 0, 0), 5);
    // The distance is about 1.41 and is cut to 1.
    EXPECT_EQ(Pointer_Handler::dist(0, 0, 1, 1), 1);
    EXPECT_EQ(Pointer_Handler::dist(10, 10, 10, 10), 0);
    EXPECT_EQ(Pointer_Handler::dist(-100, 0, 100, 0), 200);
    // The squares add up to 2,500,000,000, more than a 32-bit signed integer holds, so the sum
    // needs a wider type.
    EXPECT_EQ(Pointer_Handler::dist(0, 0, 40000, 30000), 50000);
}

TEST_F(Pointer_Handler_Test, MaxExcursionKeepsTheLargestDistance) {
    Pointer_Handler pointer(messenger, 600, 800);
    pointer.handle(EVT_POINTERDOWN, 100, 100);
    // The point is 3 and 4 away from the press at 100 100, which makes 5.
    EXPECT_EQ(pointer.max_excursion(103, 104), 5);
    pointer.handle(EVT_POINTERMOVE, 100, 130);
    // The same point now gives 30, because the move in between went that far and the larger
    // distance is kept.
    EXPECT_EQ(pointer.max_excursion(103, 104), 30);
    EXPECT_EQ(pointer.max_excursion(100, 150), 50);
}

}  // namespace

// Fingers on the window become the reader's touch events.
#include "touch_gestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sim::Finger;
using Clock = sim::Touch_Gestures::Clock;

// The fingers are all those down at that moment, so an empty list lifts them all; on a tick the
// list is ignored.
struct Step {
    int ms;
    std::vector<Finger> fingers;
    bool tick = false;  // only lets time pass
};

struct Gesture_Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> events;
};

// Writes type, par1 and par2, then each point: "39 0 1 30,20 480,700 lifted" has one finger still
// down at 30,20 and one gone from 480,700.
std::string text_of(const sim::Touch_Event& event) {
    std::string text = std::to_string(event.type) + " " + std::to_string(event.par1) + " " +
                       std::to_string(event.par2);
    for (const iv_mtinfo& point : event.points) {
        text += " " + std::to_string(point.x) + "," + std::to_string(point.y) +
                (point.active ? "" : " lifted");
    }
    return text;
}

// The first number identifies the finger from one step to the next, whatever its place in the
// list.
const Finger first{0, 10, 20};
const Finger second{1, 500, 700};

// In the expected texts 30 is a finger going down, 31 a move, 29 the end, 34 a long press and 39 a
// change with two fingers, where par2 counts those still down. In the drag, the step at 60 repeats
// the position and sends nothing. After the move at 600 the long press is due at 1600, so the tick
// at 1000 is silent.
const Gesture_Case gesture_cases[] = {
    {"tap", {{0, {first}}, {100, {}}}, {"30 10 20", "29 10 20"}},
    {"drag",
     {{0, {first}}, {50, {{0, 40, 80}}}, {60, {{0, 40, 80}}}, {70, {}}},
     {"30 10 20", "31 40 80", "29 40 80"}},
    {"holding still for a second is one long press",
     {{0, {first}}, {999, {}, true}, {1000, {}, true}, {3000, {}, true}, {3100, {}}},
     {"30 10 20", "34 10 20", "29 10 20"}},
    {"moving starts the second again",
     {{0, {first}}, {600, {{0, 12, 20}}}, {1000, {}, true}, {1600, {}, true}},
     {"30 10 20", "31 12 20", "34 12 20"}},
    {"two fingers at once",
     {{0, {first, second}}, {10, {{0, 30, 20}, {1, 480, 700}}}, {20, {}}, {2000, {}, true}},
     {"30 10 20", "39 0 2 10,20 500,700", "39 0 2 30,20 480,700", "39 0 1 30,20 480,700 lifted",
      "29 30 20"}},
    {"a second finger later, then the first lifts",
     {{0, {first}}, {100, {first, second}}, {200, {second}}, {300, {}}},
     {"30 10 20", "39 0 2 10,20 500,700", "39 0 1 500,700 10,20 lifted", "29 500 700"}},
    {"no long press while two fingers are down",
     {{0, {first}}, {100, {first, second}}, {1500, {}, true}},
     {"30 10 20", "39 0 2 10,20 500,700"}},
    {"a third finger is not counted",
     {{0, {first, second, {2, 1, 1}}}, {10, {}}},
     {"30 10 20", "39 0 2 10,20 500,700", "39 0 1 10,20 500,700 lifted", "29 10 20"}},
    {"another single finger is another gesture",
     {{0, {first}}, {10, {{5, 300, 300}}}},
     {"30 10 20", "29 10 20", "30 300 300"}},
};

// Plays each case on a fresh recognizer with computed times, so a hold of three seconds takes no
// real time.
TEST(Touch_Gestures, TurnFingersIntoTheReadersEvents) {
    for (const Gesture_Case& test : gesture_cases) {
        std::vector<std::string> events;
        sim::Touch_Gestures gestures(
            [&](const sim::Touch_Event& event) { events.push_back(text_of(event)); });
        const Clock::time_point start = Clock::now();
        for (const Step& step : test.steps) {
            const Clock::time_point at = start + std::chrono::milliseconds(step.ms);
            // The update comes before the tick at the same moment, so a move restarts the hold
            // before the tick can report a long press.
            if (!step.tick) gestures.update(step.fingers, at);
            gestures.tick(at);
        }
        EXPECT_EQ(events, test.events) << test.name;
    }
}

// Positive notches turn the wheel away and move the swipe down the panel, negative ones move it
// up.
struct Wheel_Case {
    const char* name;
    int y;
    int notches;
    std::vector<std::string> events;
};

TEST(Touch_Gestures, TheWheelSwipesWhereThePointerIs) {
    // The expected texts follow the step, but the table suits only a range of it: from 990 a step
    // must be at least 33 to reach the last row, 1023, and from 300 upwards it may be at most 300.
    const int step = sim::Touch_Gestures::wheel_step;
    const Wheel_Case cases[] = {
        {"away: a swipe down, as for earlier text",
         300,
         2,
         {"30 40 300", "31 40 " + std::to_string(300 + 2 * step),
          "29 40 " + std::to_string(300 + 2 * step)}},
        {"towards: a swipe up",
         300,
         -1,
         {"30 40 300", "31 40 " + std::to_string(300 - step),
          "29 40 " + std::to_string(300 - step)}},
        {"near the bottom edge the swipe stays on the panel",
         990,
         1,
         {"30 40 " + std::to_string(1023 - step), "31 40 1023", "29 40 1023"}},
        {"near the top edge too", 10, -1, {"30 40 " + std::to_string(step), "31 40 0", "29 40 0"}},
        {"a long turn is at most the panel's height",
         500,
         100,
         {"30 40 0", "31 40 1023", "29 40 1023"}},
        {"no turn, no swipe", 500, 0, {}},
    };
    for (const Wheel_Case& test : cases) {
        std::vector<std::string> events;
        sim::Touch_Gestures gestures(
            [&](const sim::Touch_Event& event) { events.push_back(text_of(event)); });
        // The pointer is at x = 40 on a panel 1024 high, so rows run from 0 to 1023. A swipe that
        // would leave the panel begins further back and keeps its length; 100 notches are cut to
        // the full height.
        gestures.wheel(40, test.y, test.notches, 1024);
        EXPECT_EQ(events, test.events) << test.name;
    }
}

// A swipe here would mix a second press into the gesture that the finger has begun, so only the
// finger's own event may appear.
TEST(Touch_Gestures, TheWheelWaitsWhileAFingerIsDown) {
    std::vector<std::string> events;
    sim::Touch_Gestures gestures(
        [&](const sim::Touch_Event& event) { events.push_back(text_of(event)); });
    const Clock::time_point start = Clock::now();
    gestures.update({first}, start);
    gestures.wheel(40, 300, 1, 1024);
    EXPECT_EQ(events, std::vector<std::string>{"30 10 20"});
}

// The deadline counts from the time passed to update() and is gone once the finger lifts, so a
// driver does not wake for a press that can no longer come.
TEST(Touch_Gestures, WaitsForTheLongPressOnlyWhileOneFingerIsDown) {
    sim::Touch_Gestures gestures([](const sim::Touch_Event&) {});
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(gestures.deadline());
    gestures.update({first}, start);
    EXPECT_EQ(gestures.deadline(), start + sim::Touch_Gestures::long_press_delay);
    gestures.update({}, start);
    EXPECT_FALSE(gestures.deadline());
}

}  // namespace

// PC keys stand for the reader's hardware keys, with repeats while held.
#include "hardware_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inkview.h"

namespace {

using Clock = sim::Hardware_Keys::Clock;

TEST(Hardware_Keys, PcKeysStandForTheReadersKeys) {
    const struct {
        SDL_Keycode pc_key;
        int reader_key;
    } cases[] = {
        {SDLK_F1, IV_KEY_MENU},
        {SDLK_INSERT, IV_KEY_MENU},
        {SDLK_PAGEUP, IV_KEY_PREV},
        {SDLK_MINUS, IV_KEY_PREV},
        {SDLK_KP_MINUS, IV_KEY_PREV},
        {SDLK_PAGEDOWN, IV_KEY_NEXT},
        {SDLK_PLUS, IV_KEY_NEXT},
        {SDLK_EQUALS, IV_KEY_NEXT},
        {SDLK_KP_PLUS, IV_KEY_NEXT},
        {SDLK_a, 0},
        {SDLK_RETURN, 0},
        {SDLK_ESCAPE, 0},
    };
    // A reader key of 0 means the PC key stands for none, as the last three rows expect. The key's
    // name is printed on failure because the rows share one assertion.
    for (const auto& test : cases) {
        EXPECT_EQ(sim::reader_key_of(test.pc_key), test.reader_key) << SDL_GetKeyName(test.pc_key);
    }
}

TEST(Hardware_Keys, TheHintsFollowTheRolesOfTheKeysInEachOrientation) {
    const struct {
        int orientation;
        const char* hint;
    } cases[] = {
        {0, "PgUp/- menu, PgDn/+ recording"},
        {1, "PgUp/- recording, PgDn/+ menu"},
        {2, "PgUp/- recording, PgDn/+ menu"},
        {3, "PgUp/- menu, PgDn/+ recording"},
    };
    // Only the fragment is searched for, so other text may stand around it in the hints.
    for (const auto& test : cases) {
        EXPECT_NE(sim::key_hints(test.orientation).find(test.hint), std::string::npos)
            << sim::key_hints(test.orientation);
    }
}

// Time is passed in as milliseconds after a fixed start, so no test has to sleep. Each event is
// recorded as "type key count": in the expectations below, type 25 is a press, 28 a repeat and 26
// a release.
class Hardware_Keys_Test : public ::testing::Test {
protected:
    Clock::time_point at(int ms) const { return start + std::chrono::milliseconds(ms); }

    std::vector<std::string> events;
    // Declared after events, since the callback writes to that list through this.
    sim::Hardware_Keys keys{[this](int type, int key, int count) {
        events.push_back(std::to_string(type) + " " + std::to_string(key) + " " +
                         std::to_string(count));
    }};
    const Clock::time_point start = Clock::now();
};

TEST_F(Hardware_Keys_Test, AShortPressIsAPressAndAReleaseWithNoCount) {
    keys.press(IV_KEY_NEXT, at(0));
    // One millisecond short of the first repeat, so the release still carries count 0.
    keys.tick(at(499));
    keys.release(IV_KEY_NEXT);
    EXPECT_EQ(events, (std::vector<std::string>{"25 25 0", "26 25 0"}));
}

TEST_F(Hardware_Keys_Test, AHeldKeyRepeatsEveryHalfSecondAndReleasesWithItsCount) {
    keys.press(IV_KEY_NEXT, at(0));
    keys.tick(at(500));
    // This tick comes 200 ms late for the repeat due at 1000. The one at 1500 still repeats, so
    // the schedule runs from the press; counted from the late tick, the next would be due at 1700.
    keys.tick(at(1200));
    keys.tick(at(1500));
    keys.release(IV_KEY_NEXT);
    EXPECT_EQ(events,
              (std::vector<std::string>{"25 25 0", "28 25 1", "28 25 2", "28 25 3", "26 25 3"}));
}

TEST_F(Hardware_Keys_Test, PressingAHeldKeyAgainOrReleasingAnotherDoesNothing) {
    keys.press(IV_KEY_PREV, at(0));
    keys.press(IV_KEY_PREV, at(100));
    keys.release(IV_KEY_MENU);
    EXPECT_EQ(events, (std::vector<std::string>{"25 24 0"}));
}

TEST_F(Hardware_Keys_Test, ReleasingAllReleasesEachHeldKeyWithItsCount) {
    keys.press(IV_KEY_PREV, at(0));
    keys.press(IV_KEY_NEXT, at(300));
    // The first key's repeat was due at 500, the second's is not until 800, so their releases
    // carry 1 and 0.
    keys.tick(at(600));
    keys.release_all();
    EXPECT_EQ(events,
              (std::vector<std::string>{"25 24 0", "25 25 0", "28 24 1", "26 24 1", "26 25 0"}));
    EXPECT_FALSE(keys.deadline());
}

TEST_F(Hardware_Keys_Test, TheNextRepeatIsTheDeadline) {
    EXPECT_FALSE(keys.deadline());
    keys.press(IV_KEY_PREV, at(0));
    keys.press(IV_KEY_NEXT, at(300));
    EXPECT_EQ(keys.deadline(), at(500));
    keys.tick(at(500));
    // The first key's next repeat has moved to 1000, which leaves the second key's 800 as the
    // earliest.
    EXPECT_EQ(keys.deadline(), at(800));
}

}  // namespace

// The window's options from the environment.
#include "window_options.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Both ends of the range are valid: 0.1 and 8 parse, 0.05 and 8.5 do not. The whole text has to be
// a number, so "1.5x" is refused rather than read as 1.5. The results are compared exactly,
// without a tolerance.
TEST(Window_Options, ZoomIsAFactorFromATenthToEight) {
    const struct {
        const char* text;
        std::optional<double> zoom;
    } cases[] = {
        {"1", 1.0},          {"1.5", 1.5},           {"0.1", 0.1},           {"8", 8.0},
        {"0", std::nullopt}, {"0.05", std::nullopt}, {"8.5", std::nullopt},  {"-1", std::nullopt},
        {"", std::nullopt},  {"abc", std::nullopt},  {"1.5x", std::nullopt}, {"1e1", std::nullopt},
        {".", std::nullopt}, {"1..5", std::nullopt},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(sim::parse_zoom(test.text), test.zoom) << "'" << test.text << "'";
    }
}

// The environment belongs to the whole process, so the variables are cleared before a test,
// against values from the caller's shell, and after it, against leaks into the next test.
class Window_Environment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : names) unsetenv(name);
    }
    void TearDown() override {
        for (const char* name : names) unsetenv(name);
    }

    // A variable that a test sets must be listed here, or its value stays set for the tests that
    // follow.
    static constexpr const char* names[] = {"QUENDA_SIM_ZOOM", "QUENDA_SIM_FLASH",
                                            "QUENDA_SIM_REPLAY"};
};

TEST_F(Window_Environment, UnsetMeansFitTheDesktopWithoutFlashes) {
    sim::Window_Options options;
    std::string why;
    ASSERT_TRUE(sim::read_window_options(options, why));
    EXPECT_FALSE(options.zoom);
    EXPECT_FALSE(options.flash);
    EXPECT_EQ(options.replay, "");
}

TEST_F(Window_Environment, TakesZoomFlashAndReplay) {
    setenv("QUENDA_SIM_ZOOM", "1.5", 1);
    setenv("QUENDA_SIM_FLASH", "1", 1);
    setenv("QUENDA_SIM_REPLAY", "input.replay", 1);
    sim::Window_Options options;
    std::string why;
    ASSERT_TRUE(sim::read_window_options(options, why));
    EXPECT_EQ(options.zoom, 1.5);
    EXPECT_TRUE(options.flash);
    EXPECT_EQ(options.replay, "input.replay");
}

TEST_F(Window_Environment, RefusesMalformedValuesNamingThem) {
    const struct {
        const char* name;
        const char* value;
        const char* why;
    } cases[] = {
        {"QUENDA_SIM_ZOOM", "huge", "QUENDA_SIM_ZOOM 'huge' is not a factor from 0.1 to 8"},
        {"QUENDA_SIM_FLASH", "yes", "QUENDA_SIM_FLASH 'yes' is not 0 or 1"},
    };
    for (const auto& test : cases) {
        // Called by hand because gtest runs it once per test, not per case. Without it "huge"
        // would still be in QUENDA_SIM_ZOOM when the flash case expects a message about
        // QUENDA_SIM_FLASH.
        SetUp();
        setenv(test.name, test.value, 1);
        sim::Window_Options options;
        std::string why;
        EXPECT_FALSE(sim::read_window_options(options, why)) << test.name;
        EXPECT_EQ(why, test.why);
    }
}

}  // namespace

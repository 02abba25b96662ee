// The built-in fonts' exact widths, and what StringWidth counts.
#include <gtest/gtest.h>

#include "sim.h"

namespace {

// Text widths follow from fixed rules on the font size, so other tests can rely on exact numbers
// for layout. A font has to be opened and made current with SetFont before StringWidth measures
// with it, and the reset before each test clears the call counter.
class Font_Widths_Test : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
};

struct Width_Case {
    const char* font;
    int size;
    const char* text;
    int width;
};

TEST_F(Font_Widths_Test, BuiltInFontsHaveExactWidths) {
    // Widths are rounded down per byte and then added. Mono takes six tenths of the size: 14 at
    // 24, 15 at 25, 4 at 7. In the proportional font narrow characters take a quarter, wide ones
    // nine tenths and the rest half: "Wi x" at 30 is 27 + 7 + 7 + 15.
    const Width_Case cases[] = {
        {"sim:mono", 24, "", 0},
        {"sim:mono", 24, "a", 14},
        {"sim:mono", 24, "il mW", 70},
        {"sim:mono", 25, "abc", 45},
        {"sim:mono", 7, "xyz", 12},
        {"sim:mono", 24, "\xc3\xa9", 28},  // bytes, not characters
        {"sim:prop", 24, "i", 6},
        {"sim:prop", 24, "l.,:;!|' ", 54},
        {"sim:prop", 24, "mwMW@", 105},
        {"sim:prop", 24, "abc", 36},
        {"sim:prop", 30, "Wi x", 27 + 7 + 7 + 15},
        {"sim:prop", 6, "mi", 5 + 1},
        {"sim:prop", 24, "\x01\xff", 24},
    };
    for (const Width_Case& c : cases) {
        ifont* font = OpenFont(c.font, c.size, 1);
        ASSERT_NE(font, nullptr) << c.font;
        SetFont(font, BLACK);
        EXPECT_EQ(StringWidth(c.text), c.width) << c.font << " " << c.size << " '" << c.text << "'";
        CloseFont(font);
    }
}

TEST_F(Font_Widths_Test, StringWidthCallsAreCountedUntilReset) {
    ifont* font = OpenFont("sim:mono", 20, 1);
    SetFont(font, BLACK);
    StringWidth("one");
    StringWidth("two");
    EXPECT_EQ(sim::string_width_calls(), 2);
    // Sets the count back without touching the current font, so the next call can still measure.
    sim::reset_counters();
    StringWidth("three");
    EXPECT_EQ(sim::string_width_calls(), 1);
    CloseFont(font);
}

TEST_F(Font_Widths_Test, NullFontIsHarmless) {
    CloseFont(nullptr);
    SetFont(nullptr, BLACK);
    EXPECT_EQ(StringWidth("text"), 0);
    DrawString(10, 10, "text");
    EXPECT_EQ(OpenFont(nullptr, 20, 1), nullptr);
    EXPECT_EQ(OpenFont("sim:mono", 0, 1), nullptr);
}

TEST_F(Font_Widths_Test, ClosingTheCurrentFontLeavesNoFont) {
    ifont* font = OpenFont("sim:mono", 20, 1);
    SetFont(font, BLACK);
    // Closing also unsets the current font; otherwise the next measurement would go through a
    // freed pointer.
    CloseFont(font);
    EXPECT_EQ(StringWidth("abc"), 0);
}

TEST_F(Font_Widths_Test, DefaultMonospaceFontIsDejaVuSansMono) {
    EXPECT_STREQ(iv_get_default_font(static_cast<FONT_TYPE>(4)), "DejaVu Sans Mono");
}

}  // namespace

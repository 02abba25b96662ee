// How cells look on grey e-ink: text stays dark on light whatever its
// colours; reverse video and the cursor swap text and background.
#include "vt/cell_style.h"

#include <gtest/gtest.h>

#include "vt/emulator.h"

namespace {

// Reads the lowest byte alone, which stands for the whole colour only where is_grey holds.
int level(int colour) {
    return colour & 0xff;
}

// All three bytes must agree: 0x666666 is grey, 0x666667 is not.
bool is_grey(int colour) {
    return (colour >> 16 & 0xff) == level(colour) && (colour >> 8 & 0xff) == level(colour);
}

TEST(Cell_Style, ColoursBecomeGreysThatKeepTextReadable) {
    const struct {
        const char* sgr;
        // The cursor swaps the two colours just as reverse video does, so both together cancel out
        // and the last case is black on white again.
        bool cursor;
        int foreground;
        int background;
        bool bold;
        bool underline;
    } cases[] = {
        {"", false, 0x000000, 0xffffff, false, false},
        {"\033[1m", false, 0x000000, 0xffffff, true, false},
        {"\033[4m", false, 0x000000, 0xffffff, false, true},
        {"\033[7m", false, 0xffffff, 0x000000, false, false},
        {"", true, 0xffffff, 0x000000, false, false},
        {"\033[7m", true, 0x000000, 0xffffff, false, false},
    };
    for (const auto& c : cases) {
        Emulator emulator(2, 10, 20);
        emulator.write(std::string(c.sgr) + "x");
        const Cell_Style style = style_of(emulator.cell(0, 0), emulator.screen_state(), c.cursor);
        EXPECT_EQ(style.foreground, c.foreground) << c.sgr << c.cursor;
        EXPECT_EQ(style.background, c.background) << c.sgr << c.cursor;
        EXPECT_EQ(style.bold, c.bold) << c.sgr;
        EXPECT_EQ(style.underline, c.underline) << c.sgr;
    }
}

TEST(Cell_Style, EveryColourOfTextIsDarkAndEveryBackgroundLight) {
    for (int index = 0; index < 256; ++index) {
        Emulator emulator(2, 10, 20);
        const std::string n = std::to_string(index);
        // Puts two cells on the row: x has the same palette colour as text and as background, the
        // hardest pair to keep apart, and y has a 24-bit yellow to white on the default
        // background.
        emulator.write("\033[38;5;" + n + ";48;5;" + n + "mx\033[0m\033[38;2;255;255;" + n + "my");
        for (int col = 0; col < 2; ++col) {
            const Cell_Style style =
                style_of(emulator.cell(0, col), emulator.screen_state(), false);
            EXPECT_TRUE(is_grey(style.foreground)) << index;
            EXPECT_TRUE(is_grey(style.background)) << index;
            // With text at 0x66 or darker and the background at 0xbb or lighter, at least 0x55
            // lies between them, even where the program asked for one colour for both.
            EXPECT_LE(level(style.foreground), 0x66) << index;
            if (col == 0) {
                EXPECT_GE(level(style.background), 0xbb) << index;
            }
            // The sixteen greys are the multiples of 0x11 from 0x00 to 0xff; the bound of 0x66
            // leaves text the seven darkest.
            EXPECT_EQ(level(style.foreground) % 0x11, 0) << "one of sixteen greys: " << index;
        }
    }
}

TEST(Cell_Style, LighterColoursGiveLighterGreys) {
    Emulator emulator(2, 10, 20);
    // Blue on black, then bright yellow on bright white. Turning all text black and all
    // backgrounds white would pass the bounds of the test above, but not the strict comparisons
    // here.
    emulator.write("\033[34;40mb\033[93;107my");
    const Cell_Style blue_on_black = style_of(emulator.cell(0, 0), emulator.screen_state(), false);
    const Cell_Style yellow_on_white =
        style_of(emulator.cell(0, 1), emulator.screen_state(), false);
    EXPECT_LT(level(blue_on_black.foreground), level(yellow_on_white.foreground));
    EXPECT_LT(level(blue_on_black.background), level(yellow_on_white.background));
}

}  // namespace

// How cells look on grey e-ink: text stands out from its background whatever
// their colours; backgrounds stay apart; reverse video and the cursor swap
// text and background.
#include "vt/cell_style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "vt/emulator.h"

namespace {

// Reads the lowest byte, which is blue. It stands for the whole colour only when is_grey holds, so
// the tests that give greys check that as well: 0xcccccc has level 0xcc.
int level(int colour) {
    return colour & 0xff;
}

// Shifts bind tighter than &, so each term takes one byte, red and then green, and compares it
// with blue. Bits above the lowest 24 are ignored.
bool is_grey(int colour) {
    return (colour >> 16 & 0xff) == level(colour) && (colour >> 8 & 0xff) == level(colour);
}

TEST(Cell_Style, ColoursBecomeGreysThatKeepTextReadable) {
    // Reverse video and the cursor each swap the two colours, so the last case, which has both, is
    // back to black on white.
    const struct {
        const char* sgr;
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
        // A fresh emulator for each case, so that no attribute carries over from the one before.
        Emulator emulator(2, 10, 20);
        // The x lands in cell (0, 0) and the emulator's own cursor moves on to column 1. Whether
        // the cell is styled as under the cursor depends only on the flag passed to style_of.
        emulator.write(std::string(c.sgr) + "x");
        const Cell_Style style =
            style_of(emulator.cell(0, 0), Palette{emulator.screen_state(), false}, c.cursor);
        EXPECT_EQ(style.foreground, c.foreground) << c.sgr << c.cursor;
        EXPECT_EQ(style.background, c.background) << c.sgr << c.cursor;
        EXPECT_EQ(style.bold, c.bold) << c.sgr;
        EXPECT_EQ(style.underline, c.underline) << c.sgr;
    }
}

// The contrast of two colours as the web's guidelines measure it, from 1 to 21.
double contrast(int a, int b) {
    const auto luminance = [](int rgb) {
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            // Near black the curve is a straight line, above it a power. A channel of 0 gives 0
            // and one of 255 gives 1.
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        // The weights add up to 1, so black has luminance 0 and white 1.
        return 0.2126 * linear(rgb >> 16 & 0xff) + 0.7152 * linear(rgb >> 8 & 0xff) +
               0.0722 * linear(rgb & 0xff);
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger over the smaller makes the order of a and b irrelevant. The 0.05 keeps
    // black from dividing by zero: white on black is 1.05 / 0.05 = 21, two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// An x in text colour fg (0 to 15) with the attributes on each of the sixteen
// backgrounds in turn, one cell each.
std::string on_every_background(const char* attribute, int fg) {
    std::string line;
    for (int bg = 0; bg < 16; ++bg) {
        // The leading 0 clears what the previous cell set. The attribute must be empty or end in a
        // semicolon, as it is pasted in before the colours. Colours from 8 up use the bright
        // codes: attribute "1;", text 9 and background 10 give "0;1;91;102".
        line += "\033[0;" + std::string(attribute) + std::to_string(fg < 8 ? 30 + fg : 82 + fg) +
                ";" + std::to_string(bg < 8 ? 40 + bg : 92 + bg) + "mx";
    }
    return line;
}

// Each of the sixteen colours of text on each of the sixteen backgrounds, plain,
// bold, reversed and under the cursor.
TEST(Cell_Style, TextOfEveryColourStandsOutFromEveryBackground) {
    const char* const attributes[] = {"", "1;", "7;", "1;7;"};
    for (const char* attribute : attributes) {
        for (int cursor = 0; cursor < 2; ++cursor) {
            for (int fg = 0; fg < 16; ++fg) {
                // Twenty columns hold the sixteen cells on one row, so a cell's column is the
                // number of its background.
                Emulator emulator(2, 20, 20);
                emulator.write(on_every_background(attribute, fg));
                for (int bg = 0; bg < 16; ++bg) {
                    const Cell_Style style = style_of(
                        emulator.cell(0, bg), Palette{emulator.screen_state(), false}, cursor != 0);
                    const std::string pair = std::string(attribute) + std::to_string(fg) + " on " +
                                             std::to_string(bg) + (cursor ? " cursor" : "");
                    // 4.5 is the guidelines' minimum for text of normal size. The pairs include
                    // each colour on itself, where the contrast would be 1 if the text were left
                    // as it is.
                    EXPECT_GE(contrast(style.foreground, style.background), 4.5) << pair;
                    EXPECT_TRUE(is_grey(style.foreground) && is_grey(style.background)) << pair;
                    // The multiples of 0x11 up to 0xff are the sixteen values with two equal hex
                    // digits, such as 0xcc = 12 * 0x11. Blue alone is tested here; is_grey above
                    // covers the other two channels.
                    EXPECT_EQ(level(style.foreground) % 0x11, 0)
                        << "one of sixteen greys: " << pair;
                    EXPECT_EQ(level(style.background) % 0x11, 0)
                        << "one of sixteen greys: " << pair;
                    // Looks at the first character only, so a list entry with bold has to begin
                    // with "1;", as "1;7;" does. The empty attribute gives the terminating zero
                    // and counts as not bold.
                    EXPECT_EQ(style.bold, attribute[0] == '1') << pair;
                }
            }
        }
    }
}

// On a panel with a colour filter the backgrounds keep their colours and the
// text stands out from them as on a grey one.
TEST(Cell_Style, OnAColourPanelTextOfEveryColourStandsOutFromEveryBackground) {
    for (const char* attribute : {"", "1;", "7;"}) {
        for (int fg = 0; fg < 16; ++fg) {
            Emulator emulator(2, 20, 20);
            emulator.write(on_every_background(attribute, fg));
            for (int bg = 0; bg < 16; ++bg) {
                const Palette palette{emulator.screen_state(), true};
                const Cell_Style style = style_of(emulator.cell(0, bg), palette, false);
                const std::string pair =
                    std::string(attribute) + std::to_string(fg) + " on " + std::to_string(bg);
                EXPECT_GE(contrast(style.foreground, style.background), 4.5) << pair;
                // The cell keeps its colours as written, with reverse as a mere attribute, so for
                // reversed text the colour behind is the cell's fg.
                VTermColor behind =
                    attribute[0] == '7' ? emulator.cell(0, bg).fg : emulator.cell(0, bg).bg;
                // Converts the copy in place. Before this an indexed colour holds no red, green
                // and blue to read.
                vterm_screen_convert_color_to_rgb(emulator.screen_state(), &behind);
                EXPECT_EQ(style.background,
                          behind.rgb.red << 16 | behind.rgb.green << 8 | behind.rgb.blue)
                    << pair;
            }
        }
    }
}

TEST(Cell_Style, TextStandsOutInTheColourCubeGreysAndDirectColour) {
    for (int index = 0; index < 256; ++index) {
        Emulator emulator(2, 10, 20);
        const std::string n = std::to_string(index);
        // Four cells: x in the indexed colour on the default background, y in that colour on
        // itself, as the text colour is still set, z on the index counted from the other end, and
        // w in direct colours. For w, index 0 is yellow on black and index 255 white on yellow.
        emulator.write("\033[38;5;" + n + "mx\033[48;5;" + n + "my\033[0;38;5;" + n + ";48;5;" +
                       std::to_string(255 - index) + "mz\033[0;38;2;255;255;" + n + ";48;2;" + n +
                       ";" + n + ";0mw");
        for (int col = 0; col < 4; ++col) {
            const Cell_Style style =
                style_of(emulator.cell(0, col), Palette{emulator.screen_state(), false}, false);
            EXPECT_GE(contrast(style.foreground, style.background), 4.5) << index << " " << col;
            EXPECT_TRUE(is_grey(style.foreground) && is_grey(style.background)) << index;
        }
    }
}

// A window, its shadow and the screen behind it, each in a colour of its own.
TEST(Cell_Style, TheStandardBackgroundsAreGreysOfTheirOwn) {
    Emulator emulator(2, 20, 20);
    // Columns 0 to 7 get codes 40 to 47, so a column is its colour's number. The default
    // background, code 49, comes last in column 8.
    emulator.write(
        "\033[40mx\033[41mx\033[42mx\033[43mx\033[44mx\033[45mx\033[46mx\033[47mx"
        "\033[49mx");
    std::vector<int> greys;
    for (int col = 0; col < 9; ++col) {
        greys.push_back(
            style_of(emulator.cell(0, col), Palette{emulator.screen_state(), false}, false)
                .background);
    }
    // Compares each pair once, 36 for the nine backgrounds; two equal greys would let a window
    // melt into what lies behind it.
    for (size_t a = 0; a < greys.size(); ++a) {
        for (size_t b = a + 1; b < greys.size(); ++b) {
            EXPECT_NE(greys[a], greys[b]) << "backgrounds " << a << " and " << b;
        }
    }
    EXPECT_EQ(greys[0], 0x000000) << "black";
    EXPECT_EQ(greys[8], 0xffffff) << "the default";
    EXPECT_LT(level(greys[4]), level(greys[1])) << "blue is the darkest colour";
    EXPECT_GT(level(greys[7]), level(greys[3])) << "white is the lightest";
}

// Light text on a coloured background, as a program highlights the item in focus.
TEST(Cell_Style, LightTextOnADarkBackgroundStaysLight) {
    Emulator emulator(2, 20, 20);
    // White on blue, white on black and bright white on red are light on dark. The fourth cell,
    // black on white, is the opposite case, checked after the loop.
    emulator.write("\033[1;37;44mx\033[0;37;40mx\033[0;97;41mx\033[0;30;47mx");
    for (int col = 0; col < 3; ++col) {
        const Cell_Style style =
            style_of(emulator.cell(0, col), Palette{emulator.screen_state(), false}, false);
        EXPECT_GT(level(style.foreground), level(style.background)) << col;
        // Being lighter than the background is not enough: a middle grey on black would pass that,
        // but no longer look like light text.
        EXPECT_GE(level(style.foreground), 0xcc) << col;
    }
    const Cell_Style dark_on_light =
        style_of(emulator.cell(0, 3), Palette{emulator.screen_state(), false}, false);
    EXPECT_EQ(dark_on_light.foreground, 0x000000);
    EXPECT_GE(level(dark_on_light.background), 0xcc);
}

TEST(Cell_Style, ReverseVideoSwapsTheColoursBeforeTheTextIsMadeReadable) {
    Emulator emulator(2, 20, 20);
    // The second sequence has no reset, so both cells have the same blue and light grey and differ
    // in reverse alone.
    emulator.write("\033[34;47mx\033[7mx");
    const Cell_Style plain =
        style_of(emulator.cell(0, 0), Palette{emulator.screen_state(), false}, false);
    const Cell_Style reversed =
        style_of(emulator.cell(0, 1), Palette{emulator.screen_state(), false}, false);
    // Holds only while a colour gives the same grey in front as behind, so the pair must be far
    // enough apart for the text to need no shift.
    EXPECT_EQ(reversed.background, plain.foreground) << "blue behind";
    EXPECT_EQ(reversed.foreground, plain.background) << "light grey in front";
}

}  // namespace

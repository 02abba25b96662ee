// Fonts found by family name or file, rendered with FreeType.
#include <gtest/gtest.h>

#include <string>

#include "pixels.h"
#include "sim.h"

namespace {

// These tests open fonts by family name or by path and check them in two ways: by the widths
// StringWidth reports, and by the pixels found on the panel after a push. They need the DejaVu
// fonts installed, with the monospaced one at this path. StringWidth and DrawString use the font
// last given to SetFont, so each measurement depends on the SetFont before it.
const char* const mono_file = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

class Real_Font_Test : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override {
        // Closes the font a test left in the member, also when an assertion ended the test early.
        // Tests that keep their fonts in locals close them themselves.
        if (font) CloseFont(font);
    }

    // Draws text on a clean screen and pushes it to the panel.
    void draw(const char* name, int size, int x, int y, const char* text) {
        font = OpenFont(name, size, 1);
        ASSERT_NE(font, nullptr) << name;
        ClearScreen();
        SetFont(font, BLACK);
        DrawString(x, y, text);
        SoftUpdate();
    }

    ifont* font = nullptr;
};

struct Open_Case {
    const char* name;
    bool opens;
};

TEST_F(Real_Font_Test, OpensOnlyAnExactFamilyOrAFile) {
    const Open_Case cases[] = {
        {"DejaVu Sans Mono", true},
        {"dejavu sans MONO", true},
        {"DejaVu Sans", true},
        {mono_file, true},
        {"DejaVu", false},                 // fontconfig would fall back to some family
        {"No Such Family At All", false},  // and here too
        {"/nonexistent/font.ttf", false},
        {"/etc/hostname", false},  // a file, but no font
        {"", false},
    };
    for (const Open_Case& c : cases) {
        ifont* opened = OpenFont(c.name, 20, 1);
        EXPECT_EQ(opened != nullptr, c.opens) << "'" << c.name << "'";
        // Runs for refused names too, so CloseFont is also called with null here.
        CloseFont(opened);
    }
}

TEST_F(Real_Font_Test, FamilyAndFileMeasureAlike) {
    ifont* by_family = OpenFont("DejaVu Sans Mono", 30, 1);
    ifont* by_file = OpenFont(mono_file, 30, 1);
    ASSERT_NE(by_family, nullptr);
    ASSERT_NE(by_file, nullptr);
    SetFont(by_family, BLACK);
    const int family_width = StringWidth("hello, world");
    SetFont(by_file, BLACK);
    EXPECT_EQ(StringWidth("hello, world"), family_width);
    EXPECT_GT(family_width, 0);
    CloseFont(by_family);
    CloseFont(by_file);
}

TEST_F(Real_Font_Test, MonospaceCharactersShareOneAdvance) {
    font = OpenFont("DejaVu Sans Mono", 24, 1);
    SetFont(font, BLACK);
    const int one = StringWidth("i");
    EXPECT_GT(one, 0);
    EXPECT_EQ(StringWidth("W"), one);
    EXPECT_EQ(StringWidth("iWx."), 4 * one);
}

TEST_F(Real_Font_Test, ValidUtf8IsOneCharacterAndOtherBytesAreOneEach) {
    font = OpenFont("DejaVu Sans Mono", 24, 1);
    SetFont(font, BLACK);
    const int one = StringWidth("e");
    EXPECT_EQ(StringWidth("\xc3\xa9"), one) << "e with acute, encoded";
    EXPECT_EQ(StringWidth("\xe2\x82\xac"), one) << "the euro sign, encoded";
    // 0xE9 announces a longer sequence, but "x" cannot continue it, so the two bytes count as two
    // characters.
    EXPECT_EQ(StringWidth("\xe9x"), 2 * one) << "a lone byte is a character of its own";
    EXPECT_EQ(StringWidth("\xc3("), 2 * one) << "a broken sequence falls back to bytes";
}

TEST_F(Real_Font_Test, TextFitsARowOfTheFontSize) {
    const int size = 40;
    draw("DejaVu Sans", size, 20, 100, "\xc3\x89gjpqy|");  // tall and deep glyphs
    const Ink_Box ink = ink_in(0, 0, sim::panel_width(), sim::panel_height());
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.top, 100);
    // The row covers pixel rows 100 to 139. The accented capital tests its top, the descenders and
    // the bar its bottom.
    EXPECT_LT(ink.bottom, 100 + size);
    EXPECT_GE(ink.left, 20);
}

TEST_F(Real_Font_Test, CharacterWithoutAGlyphDrawsTheMissingGlyphBox) {
    draw("DejaVu Sans Mono", 40, 20, 20, "\x01");
    EXPECT_FALSE(ink_in(0, 0, 200, 100).empty());
}

TEST_F(Real_Font_Test, ColourIsDrawnAsGrey) {
    font = OpenFont("DejaVu Sans Mono", 60, 0);
    ASSERT_NE(font, nullptr);
    ClearScreen();
    // Each channel is 0x80, so the grey on the panel is 128.
    SetFont(font, 0x808080);
    DrawString(0, 0, "\xe2\x96\x88");  // a full block
    SoftUpdate();
    // The point is taken inside the block, since partly covered pixels at a glyph's edge may blend
    // with the background.
    EXPECT_EQ(sim::panel_pixel(15, 30), 128);
}

}  // namespace

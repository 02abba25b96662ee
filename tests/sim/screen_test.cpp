// The screen: orientation, the working buffer, frames and the panel.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "pixels.h"
#include "sim.h"

namespace {

class Screen_Test : public ::testing::Test {
protected:
    // A panel of 600 by 800 rather than the default size, so the coordinates in these tests are
    // round and independent of the default.
    void SetUp() override { sim::reset(600, 800); }
};

struct Orientation_Case {
    int orientation;
    int width;
    int height;
};

TEST_F(Screen_Test, LandscapeOrientationsSwapWidthAndHeight) {
    // Orientation 0 comes last so that the return from a turned screen is checked too, not only
    // the state after a reset.
    const Orientation_Case cases[] = {{1, 800, 600}, {2, 800, 600}, {3, 600, 800}, {0, 600, 800}};
    for (const Orientation_Case& c : cases) {
        SetOrientation(c.orientation);
        EXPECT_EQ(GetOrientation(), c.orientation);
        EXPECT_EQ(ScreenWidth(), c.width) << c.orientation;
        EXPECT_EQ(ScreenHeight(), c.height) << c.orientation;
        EXPECT_EQ(sim::panel_width(), c.width) << c.orientation;
        EXPECT_EQ(sim::panel_height(), c.height) << c.orientation;
    }
}

// Orientation 1 is set first because it is not the default: a rejected value that fell back to 0
// would show.
TEST_F(Screen_Test, UnknownOrientationIsIgnored) {
    SetOrientation(1);
    SetOrientation(4);
    SetOrientation(-1);
    EXPECT_EQ(GetOrientation(), 1);
}

TEST_F(Screen_Test, ResetGivesTheDefaultPanel) {
    // Called without a size, this replaces the 600 by 800 panel of the set-up.
    sim::reset();
    EXPECT_EQ(ScreenWidth(), 758);
    EXPECT_EQ(ScreenHeight(), 1024);
    EXPECT_EQ(sim::last_frame(), nullptr);
    EXPECT_EQ(sim::panel_pixel(0, 0), 255);
}

TEST_F(Screen_Test, FramesKeepTheDrawingCallsSinceTheLastClear) {
    ifont* font = OpenFont("sim:mono", 20, 1);
    // Drawn before the clear, so it must be missing from the frames below.
    FillArea(0, 0, 10, 10, BLACK);
    ClearScreen();
    SetFont(font, BLACK);
    DrawString(5, 6, "hello");
    FillArea(1, 2, 3, 4, 0x123456);
    DrawLine(7, 8, 9, 10, BLACK);
    SoftUpdate();
    DrawString(5, 30, "later");
    SoftUpdate();

    ASSERT_EQ(sim::frames().size(), 2u);
    const sim::Frame& first = sim::frames()[0];
    EXPECT_EQ(first.width, 600);
    EXPECT_EQ(first.height, 800);
    ASSERT_EQ(first.calls.size(), 3u);
    EXPECT_EQ(first.calls[0].kind, sim::Draw_Call::Kind::String);
    EXPECT_EQ(first.calls[0].text, "hello");
    // A font is recorded as its name and size together.
    EXPECT_EQ(first.calls[0].font, "sim:mono 20");
    EXPECT_EQ(first.calls[0].x, 5);
    EXPECT_EQ(first.calls[0].y, 6);
    EXPECT_EQ(first.calls[1].kind, sim::Draw_Call::Kind::Fill);
    EXPECT_EQ(first.calls[1].w, 3);
    EXPECT_EQ(first.calls[1].h, 4);
    EXPECT_EQ(first.calls[1].colour, 0x123456);
    EXPECT_EQ(first.calls[2].kind, sim::Draw_Call::Kind::Line);
    EXPECT_EQ(first.calls[2].x2, 9);
    EXPECT_EQ(first.calls[2].y2, 10);
    // Any part of a drawn text is enough to match.
    EXPECT_TRUE(first.draws("ell"));
    EXPECT_FALSE(first.draws("later"));
    // A push does not start a new list: the second frame holds the three calls of the first and
    // the later string.
    EXPECT_EQ(sim::last_frame()->calls.size(), 4u) << "no clear between the pushes";
    EXPECT_TRUE(sim::last_frame()->draws("later"));
    EXPECT_EQ(sim::calls_since_clear().size(), 4u);
    CloseFont(font);
}

TEST_F(Screen_Test, FrameRecordsTheOrientation) {
    // Set after the reset, so the frame has to take the orientation and the swapped width at the
    // time of the push.
    SetOrientation(2);
    SoftUpdate();
    ASSERT_NE(sim::last_frame(), nullptr);
    EXPECT_EQ(sim::last_frame()->orientation, 2);
    EXPECT_EQ(sim::last_frame()->width, 800);
}

TEST_F(Screen_Test, ThePanelShowsOnlyWhatWasPushed) {
    FillArea(10, 10, 20, 20, BLACK);
    EXPECT_EQ(sim::panel_pixel(15, 15), 255) << "drawn, not yet pushed";
    SoftUpdate();
    EXPECT_EQ(sim::panel_pixel(15, 15), 0);
    // The fill covers columns 10 to 29, so 9 and 30 are the nearest ones outside it.
    EXPECT_EQ(sim::panel_pixel(9, 15), 255);
    EXPECT_EQ(sim::panel_pixel(30, 15), 255);
    ClearScreen();
    EXPECT_EQ(sim::panel_pixel(15, 15), 0) << "cleared, not yet pushed";
    SoftUpdate();
    EXPECT_EQ(sim::panel_pixel(15, 15), 255);
}

TEST_F(Screen_Test, LinesAndFillsAreClippedToTheScreen) {
    // Covers -5 to 4 both ways, of which only 0 to 4 lies on the screen; the next fill runs over
    // the opposite corner in the same way.
    FillArea(-5, -5, 10, 10, BLACK);
    FillArea(590, 790, 100, 100, BLACK);
    DrawLine(-100, 400, 1000, 400, 0x808080);
    // A negative width draws nothing. Were it taken as reaching to the left, it would blacken
    // columns 95 to 99, which is why column 99 is checked.
    FillArea(100, 100, -5, 10, BLACK);
    SoftUpdate();
    EXPECT_EQ(sim::panel_pixel(0, 0), 0);
    EXPECT_EQ(sim::panel_pixel(599, 799), 0);
    EXPECT_EQ(sim::panel_pixel(0, 400), 128);
    EXPECT_EQ(sim::panel_pixel(599, 400), 128);
    EXPECT_EQ(sim::panel_pixel(99, 105), 255);
    // Column 600 is the first one off the panel, and -1 tells it from any grey value.
    EXPECT_EQ(sim::panel_pixel(600, 400), -1);
}

TEST_F(Screen_Test, DrawingStaysInsideTheClipUntilItIsTheWholeScreen) {
    ifont* font = OpenFont("sim:mono", 40, 1);
    SetFont(font, BLACK);
    // The clip takes in columns 100 to 149 and rows 100 to 139; the pixels checked below lie on
    // these edges or just outside them.
    SetClip(100, 100, 50, 40);
    FillArea(0, 0, 600, 800, 0x808080);
    DrawLine(0, 120, 599, 120, BLACK);
    DrawString(130, 100, "WW");
    ClearScreen();
    SoftUpdate();
    EXPECT_EQ(sim::panel_pixel(50, 50), 255) << "the clear ignores the clip";
    // The same drawing again without setting the clip anew, which shows that the clip outlasts a
    // clear.
    FillArea(0, 0, 600, 800, 0x808080);
    DrawLine(0, 120, 599, 120, BLACK);
    DrawString(130, 100, "WW");
    SoftUpdate();
    EXPECT_EQ(sim::panel_pixel(99, 110), 255);
    EXPECT_EQ(sim::panel_pixel(100, 100), 128);
    EXPECT_EQ(sim::panel_pixel(149, 139), 128);
    EXPECT_EQ(sim::panel_pixel(150, 120), 255) << "the line stops at the clip";
    EXPECT_EQ(sim::panel_pixel(100, 120), 0);
    // Only pixels darker than 128 count as ink, so the grey fill of exactly 128 is left out and
    // the box is that of the black line and glyphs.
    const Ink_Box ink = ink_in(0, 0, 600, 800);
    EXPECT_EQ(ink.left, 100);
    EXPECT_EQ(ink.right, 149) << "the glyphs are cut at the clip";

    // A clip of the whole screen is how clipping is ended, so the white fill reaches both the old
    // clip and the area around it.
    SetClip(0, 0, ScreenWidth(), ScreenHeight());
    FillArea(0, 0, 600, 800, WHITE);
    SoftUpdate();
    EXPECT_EQ(sim::panel_pixel(50, 50), 255);
    EXPECT_EQ(sim::panel_pixel(120, 120), 255);
    CloseFont(font);
}

TEST_F(Screen_Test, BuiltInFontsDrawEachByteInItsCell) {
    ifont* font = OpenFont("sim:prop", 40, 1);
    SetFont(font, BLACK);
    ClearScreen();
    // The last byte is a control character and still has a cell. Starting at 100, the cells begin
    // at 100, 120, 130 and 166 and end at 186.
    DrawString(100, 100, "A.W\x01");  // cells of 20, 10, 36 and 20 pixels
    SoftUpdate();
    const int cells[][2] = {{100, 20}, {120, 10}, {130, 36}, {166, 20}};
    for (const auto& cell : cells) {
        const Ink_Box ink = ink_in(cell[0], 100, cell[1], 40);
        EXPECT_FALSE(ink.empty()) << "cell at " << cell[0];
    }
    // Begins at 186, where the last cell ends, and reaches 10 rows above and below the text to
    // catch strays.
    EXPECT_TRUE(ink_in(186, 90, 100, 60).empty()) << "nothing past the last cell";
    EXPECT_TRUE(ink_in(90, 140, 200, 30).empty()) << "nothing below the row";
    CloseFont(font);
}

TEST_F(Screen_Test, PanelIsWrittenAsAReadablePng) {
    FillArea(0, 0, 600, 400, BLACK);
    FillArea(0, 400, 600, 400, 0x808080);
    SoftUpdate();
    // The process number in the name keeps test processes that run side by side from writing to
    // the same file.
    const std::string path = ::testing::TempDir() + "panel-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(sim::write_png(path));

    png_image image{};
    // libpng refuses an image structure whose version is not set before the read begins.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 600u);
    EXPECT_EQ(image.height, 800u);
    // Set between the two read calls, this asks libpng for one grey byte per pixel, so a pixel's
    // index is row * 600 + column.
    image.format = PNG_FORMAT_GRAY;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(pixels[10 * 600 + 10], 0);
    EXPECT_EQ(pixels[700 * 600 + 10], 128);
    std::remove(path.c_str());
}

TEST_F(Screen_Test, AColourPanelKeepsColoursAndSaysItHasAFilter) {
    EXPECT_EQ(device_display_colormask(), COLORMASK_NONE);
    sim::use_colour_panel(true);
    EXPECT_EQ(device_display_colormask(), COLORMASK_CFA);
    FillArea(0, 0, 600, 400, 0x2040e0);
    FillArea(0, 400, 600, 400, 0xe02020);
    // The upper half goes out as an ordinary update and the lower as a monochrome one, so the two
    // can be compared on one panel.
    PartialUpdate(0, 0, 600, 400);
    PartialUpdateBW(0, 400, 600, 400);
    EXPECT_EQ(sim::panel_colour(10, 10), 0x2040e0);
    // 0x49 is 73, which agrees with the usual weights of 0.299, 0.587 and 0.114 for red, green and
    // blue: 9.6 + 37.6 + 25.5 = 72.7, rounded.
    EXPECT_EQ(sim::panel_pixel(10, 10), 0x49) << "the colour's grey";
    EXPECT_EQ(sim::panel_colour(10, 500), 0x000000) << "a monochrome update, by the grey";
    // The working buffer still answers the colour's grey, 89; it is only the panel that a
    // monochrome update turns black.
    EXPECT_EQ(sim::buffer_pixel(10, 500), 0x59);

    const std::string path = ::testing::TempDir() + "colour-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(sim::write_png(path));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Must be read before the next line overwrites the format, since until then it describes the
    // file itself.
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLOR, PNG_FORMAT_FLAG_COLOR) << "an RGB file";
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    // Three bytes per pixel, in the order red, green, blue, for row 10 and column 10.
    EXPECT_EQ(pixels[(10 * 600 + 10) * 3], 0x20);
    EXPECT_EQ(pixels[(10 * 600 + 10) * 3 + 1], 0x40);
    EXPECT_EQ(pixels[(10 * 600 + 10) * 3 + 2], 0xe0);
    std::remove(path.c_str());

    // Neither the colour setting nor the pushed colours may carry over into a later test.
    sim::reset(600, 800);
    EXPECT_EQ(device_display_colormask(), COLORMASK_NONE) << "a reset panel is grey";
}

TEST_F(Screen_Test, PngToAnUnwritablePlaceFails) {
    // The directory does not exist, so the file cannot be opened; the failure is reported by the
    // answer.
    EXPECT_FALSE(sim::write_png("/nonexistent-dir/panel.png"));
}

}  // namespace

// The screen: construction and teardown, font sizes, rotation, suspended
// repaints and the recording mark. The simulator's screen is 758 × 1024 in
// portrait; sim:mono at size 20 is 12 pixels a byte.
#include "display/display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/logger.h"
#include "screen/update_queue.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"
#include "text_area.h"

namespace {

// The path is relative to the temporary root, as Temp_Root::read takes it, so a test sees the
// lines its own logger wrote.
const char* const log_file = "system/share/quenda/quenda.log";

// Members are destroyed in reverse order, so the display goes first, while the messenger and
// logger it was built with and the root's files still exist. Keep it declared last.
class Display_Test : public ::testing::Test {
protected:
    // The simulator and the fake messenger keep their state outside the fixture. Without these two
    // calls, frames, repaint counts or sent messages of an earlier test would be counted in this
    // one.
    Display_Test() {
        sim::reset();
        fake::clear();
    }

    // Writes the settings, reads them into a Config, lets adjust change that, and constructs the
    // display from the result. The Config ends with this call, so adjust is the last chance to
    // alter a setting. Assigning to display constructs the new one before the old one is torn
    // down. Loops therefore reset it at the end of each pass, or the old teardown would act on the
    // orientation the new display had already set.
    Display& build(const std::string& settings = "",
                   const std::function<void(Config&)>& adjust = nullptr) {
        // The first setting of a keyword wins: the test's own come first.
        root.write_config(settings + "font_name: sim:mono\nfont_size: 20\n");
        Config config(logger);
        if (adjust) adjust(config);
        display = std::make_unique<Display>(messenger, config);
        return *display;
    }

    // With no frame drawn yet the result is empty, the same as for a frame without calls of this
    // kind. A test that expects none must also check that a frame exists.
    std::vector<sim::Draw_Call> last_frame_calls(sim::Draw_Call::Kind kind) const {
        std::vector<sim::Draw_Call> calls;
        const sim::Frame* frame = sim::last_frame();
        if (!frame) return calls;
        for (const sim::Draw_Call& call : frame->calls) {
            if (call.kind == kind) calls.push_back(call);
        }
        return calls;
    }

    std::size_t frame_count() const { return sim::frames().size(); }

    Temp_Root root;
    Logger logger;
    Fake_Messenger messenger;
    std::unique_ptr<Display> display;
};

TEST_F(Display_Test, StartsWithTheConfiguredMetricsAndAsksNoRepaint) {
    const Display& d = build("x_margin: 15\ny_margin: 25\nline_spacing: 3\ntab_width: 8\n");
    const Lines& lines = d.lines();
    // Each margin counts on both sides: 758 - 2 * 15 = 728 pixels of width and 1024 - 2 * 25 = 974
    // of height.
    EXPECT_EQ(lines.width, 758 - 30);
    EXPECT_EQ(lines.height, 1024 - 50);
    EXPECT_EQ(lines.font_size, 20);
    EXPECT_EQ(lines.line_spacing, 3);
    EXPECT_EQ(lines.tab_width, 8);
    EXPECT_EQ(lines.x_margin, 15);
    EXPECT_EQ(lines.y_margin, 25);
    EXPECT_EQ(lines.mark_width, 10);
    EXPECT_TRUE(lines.text_lines.empty());
    EXPECT_EQ(d.current_font_size(), 20);
    EXPECT_EQ(GetOrientation(), 0);
    EXPECT_EQ(sim::repaint_requests(), 0);
    EXPECT_TRUE(fake::sent().empty());
}

TEST_F(Display_Test, AFontThatWillNotOpenClosesTheApplication) {
    // The name is replaced after the settings are read, so the failure comes from opening the font
    // in the constructor and not from reading the file.
    build("orientation: 1\n", [](Config& config) { config.font_name = "sim:missing"; });
    EXPECT_EQ(fake::sent(), std::vector<std::string>{"Close"});
    EXPECT_NE(root.read(log_file).find("ERROR: Can't open font 'sim:missing' with size of 20\n"),
              std::string::npos)
        << root.read(log_file);
    // Orientation 1 was configured, yet the screen stands at 0 after the failed start, and the
    // teardown of such a display leaves it there too.
    EXPECT_EQ(GetOrientation(), 0);
    display.reset();
    EXPECT_EQ(GetOrientation(), 0);
}

TEST_F(Display_Test, AppliesTheConfiguredOrientationAndRestoresItAtTeardown) {
    const Display& d = build("orientation: 1\n");
    EXPECT_EQ(GetOrientation(), 1);
    // Landscape swaps the screen's sides, and the default margins of 10 take 20 from each: 1004 by
    // 738.
    EXPECT_EQ(d.lines().width, 1024 - 20);
    EXPECT_EQ(d.lines().height, 758 - 20);
    display.reset();
    EXPECT_EQ(GetOrientation(), 0);
}

TEST_F(Display_Test, RestoresTheStartingOrientationAfterRotation) {
    // The start is 2 and not 0, so that going back to the starting orientation can be told from
    // going back to portrait.
    SetOrientation(2);
    Display& d = build();
    d.rotate(3);
    ASSERT_EQ(GetOrientation(), 3);
    display.reset();
    EXPECT_EQ(GetOrientation(), 2);
}

TEST_F(Display_Test, AddedTextIsMeasuredAndDrawnInTheTerminalFont) {
    Display& d = build();
    // A wider font is made the platform's current one, so text measured without the display
    // choosing its own font first would break elsewhere.
    ifont* other = OpenFont("sim:prop", 40, 1);
    SetFont(other, BLACK);
    d.add_text(std::string(70, 'x') + "\nsecond");  // 840 pixels in sim:mono
    // The entries are the offsets where rows end. A wrapped row gives up the 10 pixels of
    // mark_width: (738 - 10) / 12 leaves 60 whole bytes, and the other 10 make the second row.
    EXPECT_EQ(d.lines().text_lines.front().break_pos, (std::vector<unsigned int>{60, 70}));
    EXPECT_TRUE(sim::repaint_pending());

    // Adding text may have changed the current font, so the foreign one is set once more to test
    // drawing separately from measuring.
    SetFont(other, BLACK);
    d.redraw();
    const std::vector<sim::Draw_Call> strings = last_frame_calls(sim::Draw_Call::Kind::String);
    ASSERT_EQ(strings.size(), 3u);
    for (const sim::Draw_Call& call : strings) EXPECT_EQ(call.font, "sim:mono 20");
    EXPECT_EQ(strings[2].text, "second");
    // The wrapped line takes the first two rows, so the second line starts at 10 + 40 = 50.
    EXPECT_EQ(strings[2].y, 10 + 2 * 20);
    EXPECT_EQ(last_frame_calls(sim::Draw_Call::Kind::Fill).size(), 1u);
    CloseFont(other);
}

TEST_F(Display_Test, ScrollingAsksForARepaintEvenWhenNothingMoves) {
    Display& d = build();
    d.add_text("all of it fits\n");
    // The count is taken after add_text, which asks for a repaint itself; the difference below is
    // then due to shift alone.
    const int requests = sim::repaint_requests();
    d.shift(100);
    EXPECT_EQ(d.lines().scroll_offset, 0);
    EXPECT_EQ(sim::repaint_requests(), requests + 1);
}

struct Font_Size_Case {
    int start;
    int delta;
    int expected;
};

// A step past a limit lands on the limit. The two extreme deltas are the ends of int: 20 +
// 2147483647 does not fit in an int, so the limits have to be applied without forming that sum.
TEST_F(Display_Test, FontSizeStaysWithinSixAndSeventyTwo) {
    const Font_Size_Case cases[] = {
        {72, 1, 72},   {7, -5, 6},           {6, -1, 6},
        {20, -100, 6}, {70, 5, 72},          {20, 0, 20},
        {20, 4, 24},   {20, 2147483647, 72}, {20, -2147483647 - 1, 6},
    };
    for (const Font_Size_Case& c : cases) {
        // This sets the repaint count back to zero, and building a display asks for none, so the
        // count below belongs to the size change: 0 when the size stays, as in 72 + 1, otherwise
        // 1.
        sim::reset();
        Display& d = build("font_size: " + std::to_string(c.start) + "\n");
        ASSERT_EQ(d.current_font_size(), c.start);
        d.change_font_size(c.delta);
        const std::string label = std::to_string(c.start) + " + " + std::to_string(c.delta);
        EXPECT_EQ(d.current_font_size(), c.expected) << label;
        EXPECT_EQ(d.lines().font_size, c.expected) << label;
        EXPECT_EQ(sim::repaint_requests(), c.expected == c.start ? 0 : 1) << label;
        display.reset();
    }
}

TEST_F(Display_Test, ANewFontSizeRewrapsAndScrollsToTheBottom) {
    Display& d = build();
    // Sixty bytes are 720 pixels and fit the 738 of a row, so there are 60 rows, 1200 pixels in a
    // view of 1004. The shift by 500 then goes all the way to the oldest line.
    for (int i = 0; i < 60; ++i) d.add_text(std::string(60, 'a') + "\n");
    d.shift(500);
    // If the view were still at the bottom here, the last check could not show that the new size
    // scrolls it there.
    ASSERT_LT(d.lines().scroll_offset, d.lines().total_height - d.lines().height);
    d.change_font_size(10);  // 18 pixels a byte: 60 bytes take two rows of 30
    EXPECT_EQ(d.lines().text_lines.front().break_pos.size(), 2u);
    EXPECT_EQ(d.lines().total_height, 60 * 2 * 30);
    // 3600 pixels of text in a view of 1004 put the offset at 2596.
    EXPECT_EQ(d.lines().scroll_offset, d.lines().total_height - d.lines().height);
}

// A font file that disappears after the start cannot be opened at any other
// size: the display keeps what it had.
TEST_F(Display_Test, AFontThatFailsAtTheNewSizeChangesNothing) {
    // The font must be installed at this path: copy_file throws when its source is missing, which
    // fails the test. The copy is what the display opens, so it can be deleted later without
    // touching the system's file.
    const std::filesystem::path system_font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    const std::string font_copy = root.file("vanishing.ttf");
    std::filesystem::copy_file(system_font, font_copy);
    Display& d = build("", [&](Config& config) { config.font_name = font_copy; });
    ASSERT_TRUE(fake::sent().empty());
    d.add_text(std::string(200, 'f') + "\n");
    // The breaks are copied, since a reference would follow a rewrap and compare equal to itself.
    const std::vector<unsigned int> breaks = d.lines().text_lines.front().break_pos;
    const std::string log_before = root.read(log_file);
    const int requests = sim::repaint_requests();

    std::filesystem::remove(font_copy);
    d.change_font_size(10);
    EXPECT_EQ(d.current_font_size(), 20);
    EXPECT_EQ(d.lines().font_size, 20);
    EXPECT_EQ(d.lines().text_lines.front().break_pos, breaks);
    // Unlike a font that fails at the start, this failure asks for no repaint, logs nothing and
    // does not send Close.
    EXPECT_EQ(sim::repaint_requests(), requests);
    EXPECT_EQ(root.read(log_file), log_before);
    EXPECT_TRUE(fake::sent().empty());

    // The font opened at size 20 must still be usable after the failed change, although its file
    // is gone.
    d.redraw();
    const std::vector<sim::Draw_Call> strings = last_frame_calls(sim::Draw_Call::Kind::String);
    ASSERT_FALSE(strings.empty());
    EXPECT_NE(strings.front().font.find(" 20"), std::string::npos) << strings.front().font;
}

struct Rotation_Case {
    int to;
    int expected_orientation;
    bool repaints;
};

// Asking for the current orientation, 0, or for one outside 0 to 3 changes nothing and asks for no
// repaint.
TEST_F(Display_Test, RotatesOnlyToANewValidOrientation) {
    const Rotation_Case cases[] = {
        {0, 0, false}, {-1, 0, false}, {4, 0, false}, {1, 1, true}, {2, 2, true}, {3, 3, true},
    };
    for (const Rotation_Case& c : cases) {
        sim::reset();
        Display& d = build();
        d.add_text("some text\n");
        const int requests = sim::repaint_requests();
        d.rotate(c.to);
        EXPECT_EQ(GetOrientation(), c.expected_orientation) << c.to;
        EXPECT_EQ(sim::repaint_requests(), requests + (c.repaints ? 1 : 0)) << c.to;
        // Orientations 1 and 2 are the wide ones here. Turning from 0 to 3 keeps the width at 738,
        // yet still needs a repaint because the picture is upside down.
        const bool landscape = c.expected_orientation == 1 || c.expected_orientation == 2;
        EXPECT_EQ(d.lines().width, (landscape ? 1024 : 758) - 20) << c.to;
        display.reset();
    }
}

TEST_F(Display_Test, RotationRewrapsForTheNewWidth) {
    Display& d = build();
    // The line is 840 pixels long: more than portrait's 738, less than landscape's 1004.
    d.add_text(std::string(70, 'x') + "\n");
    ASSERT_EQ(d.lines().text_lines.front().break_pos.size(), 2u);
    d.rotate(1);
    EXPECT_EQ(d.lines().text_lines.front().break_pos.size(), 1u);
    d.redraw();
    ASSERT_NE(sim::last_frame(), nullptr);
    EXPECT_EQ(sim::last_frame()->orientation, 1);
    EXPECT_EQ(sim::last_frame()->width, 1024);
}

TEST_F(Display_Test, SuspendedRepaintsCollapseIntoOne) {
    Display& d = build();
    // Suspending does not nest: two calls with true are ended by one with false.
    d.suspend_redraws(true, irect{});
    d.suspend_redraws(true, irect{});
    for (const char* text : {"one\n", "two\n", "three\n"}) {
        d.add_text(text);
        d.redraw();  // the platform's repaint while the dialog is up
    }
    EXPECT_EQ(frame_count(), 0u);
    EXPECT_EQ(d.lines().text_lines.size(), 3u);

    const int requests = sim::repaint_requests();
    d.suspend_redraws(false, irect{});
    EXPECT_EQ(sim::repaint_requests(), requests + 1);
    d.redraw();
    EXPECT_EQ(frame_count(), 1u);
    EXPECT_TRUE(sim::last_frame()->draws("three"));

    // Nothing was added or redrawn between these two calls, so the resume has nothing to catch up
    // on and the request count stays.
    d.suspend_redraws(true, irect{});
    d.suspend_redraws(false, irect{});
    EXPECT_EQ(sim::repaint_requests(), requests + 1);
}

// The mark is a triangle pointing right, made of ten pairs of vertical lines. On a screen 758
// wide, pair 0 stands at x 728 and 729 from y 10 to 30, and pair 9 at 746 and 747 from 19 to 21. A
// failed ASSERT leaves this helper only; the calling test goes on.
void expect_recording_mark(const std::vector<sim::Draw_Call>& lines, int screen_width) {
    ASSERT_EQ(lines.size(), 20u);
    for (int k = 0; k < 10; ++k) {
        for (int column = 0; column < 2; ++column) {
            const sim::Draw_Call& line = lines[2 * k + column];
            const int x = screen_width - 30 + 2 * k + column;
            EXPECT_EQ(line.x, x) << k;
            EXPECT_EQ(line.y, 10 + k) << k;
            EXPECT_EQ(line.x2, x) << k;
            EXPECT_EQ(line.y2, 30 - k) << k;
            EXPECT_EQ(line.colour, 0) << k;
        }
    }
}

TEST_F(Display_Test, RecordingMarkIsDrawnAtOnce) {
    Display& d = build();
    d.add_text("recording\n");
    const int requests = sim::repaint_requests();
    d.recording_state_change(true);
    EXPECT_EQ(frame_count(), 1u);
    // The mark is drawn within the call itself, so a frame appears without a repaint having been
    // asked of the platform.
    EXPECT_EQ(sim::repaint_requests(), requests);
    expect_recording_mark(last_frame_calls(sim::Draw_Call::Kind::Line), 758);
    EXPECT_TRUE(sim::write_png(screenshot_path("display_recording_mark.png")));

    // Once the mark's update has ended, its place is free for the next.
    sim::advance(Waveform_Times{}.monochrome_ms + Update_Queue::settle_ms);
    d.recording_state_change(false);
    EXPECT_EQ(frame_count(), 2u);
    EXPECT_TRUE(last_frame_calls(sim::Draw_Call::Kind::Line).empty());
}

TEST_F(Display_Test, RecordingMarkWhileSuspendedWaitsForTheResume) {
    Display& d = build();
    d.suspend_redraws(true, irect{});
    d.recording_state_change(true);
    EXPECT_EQ(frame_count(), 0u);
    // The state changed while nothing could be drawn; the resume has to ask for the repaint that
    // brings the mark.
    d.suspend_redraws(false, irect{});
    EXPECT_TRUE(sim::repaint_pending());
    d.redraw();
    expect_recording_mark(last_frame_calls(sim::Draw_Call::Kind::Line), 758);
}

TEST_F(Display_Test, RecordingMarkFollowsTheScreenWidth) {
    Display& d = build("orientation: 1\n");
    d.add_text("landscape, recording\n\tand a tab\n" + std::string(100, '=') + "\n");
    d.recording_state_change(true);
    // The mark hangs on the right edge, so in landscape it starts at 1024 - 30 = 994.
    expect_recording_mark(last_frame_calls(sim::Draw_Call::Kind::Line), 1024);
    EXPECT_TRUE(sim::write_png(screenshot_path("display_landscape.png")));
}

}  // namespace

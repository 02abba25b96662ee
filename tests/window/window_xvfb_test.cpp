// The application in a real window on an X server of the test's own: input
// replayed through the window's event queue, and what the window shows read
// back from a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "child_run.h"
#include "png_image.h"
#include "sim.h"
#include "support/temp_root.h"
#include "xvfb_server.h"

namespace {

constexpr int panel_w = 600;
constexpr int panel_h = 800;
// The font size and the margin go both into the application's configuration and into the search of
// the screenshot. The two must agree, or the text is looked for in the wrong size or place.
constexpr int font_size = 20;
constexpr int x_margin = 10;
// Bounds the whole run of the child, so a replay that waits for something that never shows fails
// instead of hanging.
constexpr std::chrono::seconds run_deadline{60};
// Input waits for the shell's prompt, so that its output has lines of its own.
constexpr const char* prompt = "shell-ready> ";

// The pixels a line of text has on the panel in the application's font.
struct Text_Picture {
    int width = 0;
    // Row by row: the pixel x,y is at y * width + x.
    std::vector<int> grey;  // font_size rows of width
};

// Draws the text in the test's own process with the font that run_window() configures for the
// application, which makes the pixels comparable with those of the screenshot.
Text_Picture picture_of(const std::string& text) {
    sim::reset(panel_w, panel_h);
    ifont* font = OpenFont("sim:mono", font_size, 1);
    SetFont(font, BLACK);
    ClearScreen();
    DrawString(0, 0, text.c_str());
    // The drawing has to be sent to the panel before panel_pixel() can read it back there.
    SoftUpdate();
    Text_Picture picture;
    picture.width = StringWidth(text.c_str());
    for (int y = 0; y < font_size; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.grey.push_back(sim::panel_pixel(x, y));
    }
    CloseFont(font);
    return picture;
}

// Some row of the shot begins at the left margin with the text.
bool line_begins_with(const Png_Image& shot, const Text_Picture& text) {
    // Greys may differ by up to 8 levels and still count as the same.
    constexpr int tolerance = 8;
    // Tries each height at which a full line fits: in a shot 800 high the last top is 780. A
    // candidate is given up at its first differing pixel. The width is not checked here, so margin
    // and text together must fit the shot.
    for (int top = 0; top + font_size <= shot.height; ++top) {
        bool same = true;
        for (int y = 0; same && y < font_size; ++y) {
            for (int x = 0; same && x < text.width; ++x) {
                const int expected = text.grey[static_cast<size_t>(y * text.width + x)];
                same = std::abs(shot.red(x_margin + x, top + y) - expected) <= tolerance;
            }
        }
        if (same) return true;
    }
    return false;
}

class Window_Under_Xvfb : public ::testing::Test {
protected:
    void SetUp() override {
        // A machine without Xvfb skips these tests, but an installed Xvfb that does not come up
        // fails them, with its reason.
        if (!Xvfb_Server::installed()) {
            GTEST_SKIP() << "Xvfb is not installed: the window is not tested";
        }
        server = std::make_unique<Xvfb_Server>();
        ASSERT_FALSE(server->display().empty()) << server->why();
    }

    // Runs the application in the window with the replay; answers its exit status.
    int run_window(const std::string& config, const std::string& replay) {
        // The settings that the pictures depend on come first, and the test's own configuration is
        // appended to them.
        root.write_config(
            "shell: /bin/sh\nfont_name: sim:mono\nfont_size: " + std::to_string(font_size) +
            "\nx_margin: " + std::to_string(x_margin) + "\n" + config);
        root.write("input.replay", replay);
        // The application is steered through its environment alone. At zoom 1 a window pixel is a
        // panel pixel, so a screenshot can be compared without scaling, and PS1 gives the shell
        // the prompt that the replays wait for.
        const Child_Run run = run_child(
            {QUENDA_BINARY},
            {"DISPLAY=" + server->display(), "QUENDA_SIM_DRIVER=window", "QUENDA_SIM_ZOOM=1",
             "QUENDA_SIM_SCREEN=" + std::to_string(panel_w) + "x" + std::to_string(panel_h),
             "QUENDA_SIM_REPLAY=" + root.file("input.replay"),
             "LSAN_OPTIONS=suppressions=" LEAKS_OF_LIBRARIES, "PS1=" + std::string(prompt)},
            root.file("window.log"), run_deadline);
        if (!run.started) ADD_FAILURE() << "the application could not be started";
        if (run.timed_out) ADD_FAILURE() << "the application did not end by the deadline";
        // The child's log becomes the failure text, since its output goes to that file and not to
        // the test's.
        if (run.status != 0) ADD_FAILURE() << root.read("window.log");
        return run.status;
    }

    std::string shot_path() const { return root.file("shot.png"); }

    // Replay lines that tap the text area, type `echo WORD` and wait for WORD.
    static std::string echo_by_keyboard(const std::string& word) {
        // The typed command shows the word too, but behind the prompt. Waiting for a line of the
        // word itself therefore waits for the output and not for the echo of the typing. The tap
        // at 300,400 is the middle of the upright panel.
        return "until shell-ready\n"
               "click 300 400\n"
               "until-dialog keyboard\n"
               "text echo " +
               word +
               "\n"
               "key Return\n"
               "until-line " +
               word + "\n";
    }

    // Members are destroyed in reverse order, so the server is stopped before the folder goes.
    Temp_Root root;
    // Held by pointer so that SetUp() can skip the test without starting a server.
    std::unique_ptr<Xvfb_Server> server;
};

// The text goes out in black and white first; the shot waits for the quiet
// moment after which its greys come back, as the picture has them.
TEST_F(Window_Under_Xvfb, ACommandTypedInTheWindowShowsItsOutput) {
    ASSERT_EQ(run_window("", echo_by_keyboard("window-works") + "wait 2500\nshot " + shot_path() +
                                 "\n"
                                 "close\n"),
              0);
    const std::optional<Png_Image> shot = read_png(shot_path());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, panel_w);
    EXPECT_EQ(shot->height, panel_h);
    EXPECT_TRUE(line_begins_with(*shot, picture_of("window-works")));
    // The counter-check to the line above: both words begin with "window-" and have the same
    // length, so a search that accepted too much would find this one as well.
    EXPECT_FALSE(line_begins_with(*shot, picture_of("window-fails"))) << "the search can miss";
}

TEST_F(Window_Under_Xvfb, TheMouseWheelScrollsBackAsASwipeDoes) {
    // After the command about rows 164 to 200 are in view, and 32 rows further back about 132 to
    // 168. So row140 comes into view through the scrolling, and row200 returns with the way back.
    EXPECT_EQ(run_window("",
                         "until shell-ready\n"
                         "click 300 400\n"
                         "until-dialog keyboard\n"
                         "text seq -f row%g 1 200\n"
                         "key Return\n"
                         "until-line row200\n"
                         // Some 38 rows show; 8 notches go back 32 of them.
                         "wheel 8\n"
                         "until-line row140\n"
                         "wheel -8\n"
                         "until-line row200\n"
                         "close\n"),
              0);
}

TEST_F(Window_Under_Xvfb, ClosingTheWindowEndsTheApplicationWithItsTeardown) {
    // Stops at a failed run, because the history file says something about the exit only after an
    // orderly end.
    ASSERT_EQ(run_window("", echo_by_keyboard("saved") + "close\n"), 0);
    EXPECT_EQ(root.read("system/share/quenda/quenda.cmd"), "echo saved\n")
        << "the history is written at the exit event";
}

TEST_F(Window_Under_Xvfb, TheWindowTurnsWithTheOrientationChosenByClicks) {
    // The replay waits until no dialog is open before the shot, so the picture is taken after the
    // choice was handled.
    ASSERT_EQ(run_window("",
                         "key PageUp\n"
                         "until-dialog menu\n"
                         "click-entry Rotate\n"
                         "click-orientation 1\n"
                         "until-dialog none\n"
                         "shot " +
                             shot_path() +
                             "\n"
                             "close\n"),
              0);
    const std::optional<Png_Image> shot = read_png(shot_path());
    ASSERT_TRUE(shot);
    // The shot has the window's size, so the turn shows as swapped sides: 800x600.
    EXPECT_EQ(shot->width, panel_h);
    EXPECT_EQ(shot->height, panel_w);
}

TEST_F(Window_Under_Xvfb, TheTitleNamesWhatTheKeysDoInLandscape) {
    // In orientation 2 the two keys swap their roles. The replay waits for the changed title and
    // then opens the menu with PageDown, so the title is held against what the key really does.
    EXPECT_EQ(run_window("",
                         "until-title PgUp/- menu, PgDn/+ recording\n"
                         "key PageUp\n"
                         "until-dialog menu\n"
                         "click-entry Rotate\n"
                         "click-orientation 2\n"
                         "until-dialog none\n"
                         "until-title PgUp/- recording, PgDn/+ menu\n"
                         "key PageDown\n"
                         "until-dialog menu\n"
                         "key Escape\n"
                         "until-dialog none\n"
                         "close\n"),
              0);
}

TEST_F(Window_Under_Xvfb, ASubmenuEntryIsClickedAfterEscapeClosedTheMenu) {
    // The first command gives the submenu an entry to click. The menu is opened, closed with
    // Escape and opened again, so the clicks must land in the second menu; the keyboard that then
    // opens shows that the entry was reached.
    EXPECT_EQ(run_window("", echo_by_keyboard("again") + "key PageUp\n"
                                                         "until-dialog menu\n"
                                                         "key Escape\n"
                                                         "until-dialog none\n"
                                                         "key PageUp\n"
                                                         "until-dialog menu\n"
                                                         "click-entry Prev. commands\n"
                                                         "click-entry echo again\n"
                                                         "until-dialog keyboard\n"
                                                         "close\n"),
              0);
}

}  // namespace

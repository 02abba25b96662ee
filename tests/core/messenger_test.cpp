#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "app_fixture.h"
#include "core/hub.h"

namespace {

// The Messenger under test, reached by the platform's events as the event
// handler would reach it.
Hub* routed_messenger = nullptr;

// Initialisation and exit are answered here, since the tests make and destroy the Messenger
// themselves. Other events are answered 1 too while there is none, as happens during sim::start.
int route_to_messenger(int type, int par1, int par2) {
    if (type == EVT_INIT || type == EVT_EXIT || !routed_messenger) return 1;
    request::Handle_Event event{type, par1, par2, 0};
    return routed_messenger->send(event).result;
}

class Messenger_Test : public App_Test {
protected:
    static int event_handler_like(Hub& messenger, int type, int par1, int par2) {
        request::Handle_Event event{type, par1, par2, 0};
        return messenger.send(event).result;
    }

    // The pointer doesn't own the Messenger. The next test calls sim::start before it has a
    // Messenger of its own, and must not find the old one here.
    void TearDown() override { routed_messenger = nullptr; }

    std::unique_ptr<Hub> start(const std::string& shell, const std::string& more = "") {
        configure(shell, more);
        sim::start(route_to_messenger);
        auto messenger = std::make_unique<Hub>();
        routed_messenger = messenger.get();
        sim::advance(0);
        return messenger;
    }

    // A shell that shows every byte it receives as two hex digits on a line
    // of its own: the terminal is switched to raw so control bytes pass.
    std::string byte_echo_shell() {
        // "ready" is printed only after stty, so a test that waits for it knows that control bytes
        // now pass as data. With -v, od prints repeated bytes in full instead of folding them into
        // an asterisk, and -w1 puts each on its own line. exec lets od take the shell's place on
        // the same terminal.
        root.write("byte-echo", "#!/bin/sh\nstty raw -echo\necho ready\nexec od -An -tx1 -v -w1\n");
        chmod(root.file("byte-echo").c_str(), 0755);
        return root.file("byte-echo");
    }

    // Strings with text in the last frame; -1 when no frame was pushed.
    static int visible_texts() {
        const sim::Frame* frame = sim::last_frame();
        if (!frame) return -1;
        int texts = 0;
        for (const sim::Draw_Call& call : frame->calls) {
            if (call.kind == sim::Draw_Call::Kind::String && !call.text.empty()) ++texts;
        }
        return texts;
    }

    // Counts all lines in the last frame, so it relies on nothing but the recording mark being
    // drawn with lines.
    static int recording_mark_lines() {
        const sim::Frame* frame = sim::last_frame();
        if (!frame) return 0;
        int lines = 0;
        for (const sim::Draw_Call& call : frame->calls) {
            if (call.kind == sim::Draw_Call::Kind::Line) ++lines;
        }
        return lines;
    }
};

TEST_F(Messenger_Test, FindsTheOptionalFunctionsOnlyWhereTheLibraryHasThem) {
    auto messenger = start("/bin/sh");
    // The run against a library without these functions has to set this variable; otherwise both
    // are expected to be found.
    const bool legacy = std::getenv("QUENDA_EXPECT_LEGACY") != nullptr;
    EXPECT_EQ(messenger->has_menu_rect(), !legacy);
    EXPECT_EQ(messenger->has_touch_info(), !legacy);
    irect rect{1, 2, 3, 4, 5};
    if (legacy) {
        EXPECT_FALSE(messenger->GetMenuRect(nullptr, rect));
        // The third field is w, so 3 is the value given above.
        EXPECT_EQ(rect.w, 3) << "the rectangle is left untouched";
    }
}

// The colour filter comes from the platform: the simulator's colour panel has one.
TEST_F(Messenger_Test, AColourPanelIsFoundWhereTheLibrarySaysSo) {
    const bool legacy = std::getenv("QUENDA_EXPECT_LEGACY") != nullptr;
    EXPECT_FALSE(start("/bin/sh")->colour_panel());
    sim::reset(screen_width, screen_height);
    sim::use_colour_panel(true);
    EXPECT_EQ(start("/bin/sh")->colour_panel(), !legacy);
}

struct Ctrl_Case {
    char code;
    const char* shown;       // what the menu asks to show for it, or null
    const char* byte_shown;  // as the shell prints it
};

TEST_F(Messenger_Test, ControlCharactersSendTheirByteAndShowWhatTheyAsk) {
    const Ctrl_Case cases[] = {
        {3, "^C", "03"},
        {4, nullptr, "04"},
        {26, nullptr, "1a"},
        {27, nullptr, "1b"},
    };
    auto messenger = start(byte_echo_shell());
    ASSERT_TRUE(pump_until([] { return frame_draws("ready"); }));
    for (const Ctrl_Case& c : cases) {
        const std::string label = c.byte_shown;
        messenger->send(message::New_Ctrl_Char{c.code, c.shown});
        settle_panel();
        EXPECT_EQ(frame_draws("^"), c.shown != nullptr) << label;
        EXPECT_TRUE(pump_until([&] { return frame_draws(c.byte_shown); })) << label;
        // A marker after each case shows that nothing else arrived meanwhile.
        messenger->send(message::New_Ctrl_Char{1, nullptr});
        ASSERT_TRUE(pump_until([] { return frame_draws("01"); })) << label;
        messenger->send(message::New_Text{std::string(40, '\n')});
        settle_panel();
    }
}

// A command run as it stands keeps its blanks and ends as the screen's Enter.
TEST_F(Messenger_Test, ACommandRunAsItStandsEndsWithTheScreensEnter) {
    const struct {
        const char* more;
        const char* enter;
    } cases[] = {{"", "0a"}, {"emulation: vt\n", "0d"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enter);
        sim::reset(screen_width, screen_height);
        auto messenger = start(byte_echo_shell(), c.more);
        ASSERT_TRUE(pump_until([] { return frame_draws("ready"); }));
        messenger->send(message::Run_Command{" ab"});
        EXPECT_TRUE(pump_until([&] { return frame_draws(c.enter); }));
        EXPECT_TRUE(frame_draws("20")) << "the leading blank";
        sim::stop();
    }
}

TEST_F(Messenger_Test, FontChangesAreMultipliedByTheFontStep) {
    auto messenger = start("/bin/sh", "font_step: 3\n");
    messenger->send(message::New_Text{"sample"});
    messenger->send(message::Change_Font_Size{-1});
    settle_panel();
    const sim::Frame* frame = sim::last_frame();
    ASSERT_NE(frame, nullptr);
    bool found = false;
    for (const sim::Draw_Call& call : frame->calls) {
        if (call.kind == sim::Draw_Call::Kind::String &&
            call.text.find("sample") != std::string::npos) {
            EXPECT_EQ(call.font, "sim:mono 21");
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

// Every field of a record differs from its neighbours, so a finger read at any
// other stride than the framework's 32 bytes lands on other values.
iv_mtinfo finger(int x, int y, long long timems) {
    iv_mtinfo point{};
    point.active = 1;
    point.x = x;
    point.y = y;
    point.pressure = 700 + x;
    point.devtype = 3;
    point.reserved = 9000;
    point.timems = timems;
    return point;
}

TEST_F(Messenger_Test, APinchReadsTheSecondFingerFromTheSecond32ByteRecord) {
    auto messenger = start("/bin/sh");
    if (!messenger->has_touch_info()) GTEST_SKIP() << "older firmware has no touch records";
    messenger->send(message::New_Text{"sample"});
    const iv_mtinfo first = finger(100, 400, 5000);
    EXPECT_EQ(event_handler_like(*messenger, EVT_POINTERDOWN, first.x, first.y), 1);
    sim::set_touch_points({first, finger(300, 400, 6000)});
    // The library chosen at run time may lack either call: both are looked up.
    using Touch_Array = iv_mtinfo* (*)();
    using Touch_By_Index = iv_mtinfo* (*)(unsigned int);
    const char* second = nullptr;
    if (auto touch_array = reinterpret_cast<Touch_Array>(dlsym(RTLD_DEFAULT, "GetTouchInfo"))) {
        second = reinterpret_cast<const char*>(touch_array()) + 32;
    } else if (auto touch_by_index =
                   reinterpret_cast<Touch_By_Index>(dlsym(RTLD_DEFAULT, "GetTouchInfoI"))) {
        second = reinterpret_cast<const char*>(touch_by_index(1));
    }
    ASSERT_NE(second, nullptr);
    int second_x = 0;
    std::memcpy(&second_x, second + 4, sizeof second_x);
    EXPECT_EQ(second_x, 300) << "the simulator answers records of the framework's layout";
    EXPECT_EQ(event_handler_like(*messenger, EVT_MTSYNC, 0, 2), 1);
    sim::set_touch_points({first, finger(600, 400, 7000)});
    EXPECT_EQ(event_handler_like(*messenger, EVT_MTSYNC, 0, 2), 1);
    EXPECT_EQ(event_handler_like(*messenger, EVT_POINTERUP, first.x, first.y), 1);
    settle_panel();
    bool found = false;
    for (const sim::Draw_Call& call : sim::last_frame()->calls) {
        if (call.kind == sim::Draw_Call::Kind::String &&
            call.text.find("sample") != std::string::npos) {
            EXPECT_EQ(call.font, "sim:mono 27") << "300 pixels wider is three steps larger";
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(Messenger_Test, RecordingCopiesTheTrafficIntoTheLogWithoutPrefix) {
    auto messenger = start("/bin/sh");
    messenger->send(message::Toggle_Recording{});
    EXPECT_TRUE(messenger->is_recording());
    settle_panel();
    EXPECT_EQ(recording_mark_lines(), 20);

    messenger->send(message::New_Text{"shell says hi\n"});
    messenger->send(message::New_Ctrl_Char{3, "^C"});
    messenger->send(message::Toggle_Recording{});
    messenger->send(message::New_Text{"not recorded\n"});
    settle_panel();
    EXPECT_FALSE(messenger->is_recording());
    EXPECT_EQ(recording_mark_lines(), 0);

    const std::string log = root.read("system/share/quenda/quenda.log");
    EXPECT_NE(log.find("shell says hi\n^C"), std::string::npos) << log;
    EXPECT_EQ(log.find("not recorded"), std::string::npos) << log;
}

TEST_F(Messenger_Test, RecordingNeedsALogFile) {
    // A plain file where the log's directory should be: no log can be attached.
    root.write("system/share", "");
    auto messenger = start("/bin/sh");
    messenger->send(message::Toggle_Recording{});
    EXPECT_FALSE(messenger->is_recording());
    settle_panel();
    EXPECT_EQ(recording_mark_lines(), 0);
}

TEST_F(Messenger_Test, KeyboardOpensEmptyWithoutHistory) {
    auto messenger = start("/bin/sh");
    messenger->send(message::Show_Keyboard{""});
    ASSERT_TRUE(sim::keyboard_open());
    EXPECT_EQ(sim::keyboard_text(), "");
}

TEST_F(Messenger_Test, KeyboardOpensWithTheLastCommand) {
    root.write("system/share/quenda/quenda.cmd", "echo one\necho two\n");
    auto messenger = start("/bin/sh");
    messenger->send(message::Show_Keyboard{""});
    ASSERT_TRUE(sim::keyboard_open());
    EXPECT_EQ(sim::keyboard_text(), "echo two");
}

TEST_F(Messenger_Test, ACommandReachesTheShellAndIsShown) {
    auto messenger = start("/bin/sh");
    messenger->send(message::New_Command{"echo $((6 * 7))\n"});
    settle_panel();
    EXPECT_TRUE(frame_draws("echo $((6 * 7))"));
    EXPECT_TRUE(pump_until([] { return frame_draws("42"); }));
}

TEST_F(Messenger_Test, AnOrientationChangeRefreshesTheInputHandlersFromThePlatform) {
    // A shell that prints nothing: a prompt read late would ask for a repaint.
    root.write("silent", "#!/bin/sh\nexec sleep 30\n");
    ASSERT_EQ(chmod(root.file("silent").c_str(), 0755), 0);
    auto messenger = start(root.file("silent"));
    messenger->send(message::New_Text{"text"});
    // Past the time its updates take, so that no timer is left due.
    settle_panel();
    const int repaints = sim::repaint_requests();

    // The platform turned the screen by itself; the display still thinks 0.
    SetOrientation(1);
    messenger->send(message::Set_Orientation{0});
    settle_panel();
    EXPECT_EQ(sim::repaint_requests(), repaints) << "the display neither turns nor repaints";

    // The keys follow the orientation the platform reports: 24 and 25 swap.
    EXPECT_EQ(event_handler_like(*messenger, EVT_KEYRELEASE, IV_KEY_PREV, 0), 1);
    EXPECT_TRUE(messenger->is_recording());
    EXPECT_FALSE(sim::menu_open());
    // The pointer handler took the turned screen's size: 600 pixels across is
    // no longer in the top-right corner of a screen 800 wide.
    messenger->send(message::Toggle_Recording{});
    EXPECT_EQ(event_handler_like(*messenger, EVT_POINTERDOWN, 600, 40), 1);
    EXPECT_EQ(event_handler_like(*messenger, EVT_POINTERUP, 600, 40), 1);
    EXPECT_FALSE(messenger->is_recording());
    EXPECT_TRUE(sim::keyboard_open());
}

TEST_F(Messenger_Test, ALongLineOfOutputWrapsWithItsMarks) {
    auto messenger = start("/bin/sh");
    std::string line;
    for (int i = 0; i < 100; ++i) line += static_cast<char>('0' + i % 10);
    // After the shell's prompt, on a screen of its own.
    ASSERT_TRUE(pump_until([] { return visible_texts() > 0; }));
    messenger->send(message::New_Text{std::string(40, '\n') + line});
    settle_panel();

    // 600 pixels less two margins of 10 leave 580; sim:mono 24 is 14 pixels a
    // byte, and wrapped rows keep 10 pixels for the mark: 40 bytes a row.
    const int row = 24;
    const int last_top = 800 - 10 - row;
    struct Expected_String {
        int y;
        std::string text;
    };
    const Expected_String segments[] = {
        {last_top - 2 * row, line.substr(0, 40)},
        {last_top - row, line.substr(40, 40)},
        {last_top, line.substr(80)},
    };
    const sim::Frame* frame = sim::last_frame();
    ASSERT_NE(frame, nullptr) << "no frame was pushed";
    std::vector<const sim::Draw_Call*> strings;
    std::vector<const sim::Draw_Call*> marks;
    for (const sim::Draw_Call& call : frame->calls) {
        if (call.kind == sim::Draw_Call::Kind::String && !call.text.empty())
            strings.push_back(&call);
        if (call.kind == sim::Draw_Call::Kind::Fill) marks.push_back(&call);
    }
    ASSERT_EQ(strings.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(strings[i]->x, 10);
        EXPECT_EQ(strings[i]->y, segments[i].y);
        EXPECT_EQ(strings[i]->text, segments[i].text);
    }
    ASSERT_EQ(marks.size(), 2u) << "every segment but the last has its mark";
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(marks[i]->x, 10 + 580 - 8);
        EXPECT_EQ(marks[i]->y, segments[i].y + (row + 8) / 2);
        EXPECT_EQ(marks[i]->w, 8);
        EXPECT_EQ(marks[i]->h, 8);
        EXPECT_EQ(marks[i]->colour, 0);
    }
}

}  // namespace

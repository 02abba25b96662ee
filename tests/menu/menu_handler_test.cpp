#include "menu/menu_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/config.h"
#include "config/logger.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"

namespace {

using Lines = std::vector<std::string>;

// The open menu as "KIND INDEX LABEL" lines, submenu entries indented below
// the entry that opens them.
Lines dump(const imenu* items, const std::string& indent = "") {
    Lines lines;
    // A null list gives no lines, so the recursion can be handed the submenu of a plain entry,
    // which has none.
    for (; items && items->type != end_of_menu; ++items) {
        lines.push_back(indent + std::to_string(items->type) + " " + std::to_string(items->index) +
                        " " + items->text);
        for (const std::string& line : dump(items->submenu, indent + "  ")) lines.push_back(line);
    }
    return lines;
}

class Menu_Handler_Test : public testing::Test {
protected:
    void SetUp() override {
        sim::reset(600, 800);
        fake::clear();
        // Keyboard 1 marks Default as the one in use; -1 would switch the whole Keyboard submenu
        // off.
        fake::answers().active_keyboard = 1;
        // No file exists at this path until write_user_commands() makes one, so a test that
        // doesn't call it runs without user commands.
        config.user_cmd_file = root.file("user.cmd");
    }

    void write_user_commands(const std::string& content) const { root.write("user.cmd", content); }

    Menu_Handler& make_menu() {
        // The new handler is constructed before the assignment destroys the old one, so the old
        // one's teardown must not cut the new one off from the static callback.
        menu = std::make_unique<Menu_Handler>(messenger, config);
        return *menu;
    }

    // Opens the menu, chooses the index and answers what the choice sent.
    Lines choose(int index) {
        menu->show(300, 400);
        // Opening sends messages of its own, ending in "Suspend_Display true". They are dropped so
        // that the result holds only what the choice caused. A test must call make_menu() first,
        // as menu is null until then.
        fake::sent().clear();
        EXPECT_TRUE(sim::menu_choose(index));
        return fake::sent();
    }

    Temp_Root root;
    Logger logger;
    Config config{logger};
    Fake_Messenger messenger;
    // Declared last so that it is destroyed first, before the messenger and the configuration it
    // was built with.
    std::unique_ptr<Menu_Handler> menu;
};

// Indices follow the order of adding, not the order shown: ls gets 6 and pwd 7, yet pwd, the
// newer, is listed first. User commands take 8 and 9, the Ctrl characters 10 to 13 and the
// keyboards 14 and 15. In the first column 5 opens a submenu, 2 is a plain entry and 7 the marked
// keyboard.
TEST_F(Menu_Handler_Test, TheWholeMenu) {
    fake::answers().command_list = {"ls", "pwd"};
    fake::answers().active_keyboard = 0;
    write_user_commands("df -h\nsync#\n");
    make_menu().show(300, 400);
    ASSERT_TRUE(sim::menu_open());
    EXPECT_EQ(dump(sim::menu_items()), (Lines{
                                           "5 0 Prev. commands",
                                           "  2 7 pwd",
                                           "  2 6 ls",
                                           "5 0 User commands",
                                           "  2 8 df -h",
                                           "  2 9 sync#",
                                           "5 0 Send CTRL",
                                           "  2 10 ^C",
                                           "  2 11 ^D",
                                           "  2 12 ^Z",
                                           "  2 13 ^[",
                                           "5 0 Keyboard",
                                           "  7 14 Quenda",
                                           "  2 15 Default",
                                           "2 4 Rotate",
                                           "2 3 Refresh screen",
                                           "2 5 Exit",
                                       }));
}

TEST_F(Menu_Handler_Test, PreviousCommandLabelsPointIntoTheHistory) {
    fake::answers().command_list = {"ls", "pwd"};
    make_menu().show(300, 400);
    const imenu* previous = sim::menu_items()[0].submenu;
    ASSERT_NE(previous, nullptr);
    // On const char* EXPECT_EQ compares addresses, not text. The labels are the history strings'
    // own buffers, so the command list must not change while the menu is open.
    EXPECT_EQ(previous[0].text, fake::answers().command_list[1].c_str());
    EXPECT_EQ(previous[1].text, fake::answers().command_list[0].c_str());
}

struct Index_Case {
    const char* name;
    Lines history;
    const char* user_file;                             // null: no user commands file
    std::vector<std::pair<int, std::string>> choices;  // index, what it sends
};

const Index_Case index_cases[] = {
    {"nothing to offer",
     {},
     nullptr,
     {{6, "New_Ctrl_Char 3 ^C"},
      {7, "New_Ctrl_Char 4"},
      {8, "New_Ctrl_Char 26"},
      {9, "New_Ctrl_Char 27"},
      {10, "Use_Custom_Keyboard true"},
      {11, "Use_Custom_Keyboard false"}}},
    {"two previous commands",
     {"older", "newer"},
     nullptr,
     {{6, "Show_Keyboard older"},
      {7, "Show_Keyboard newer"},
      {8, "New_Ctrl_Char 3 ^C"},
      {12, "Use_Custom_Keyboard true"},
      {13, "Use_Custom_Keyboard false"}}},
    {"user commands only",
     {},
     "# my commands\n\nvi notes\ntop\nmake all\n",
     {{6, "Show_Keyboard vi notes"},
      {7, "Show_Keyboard top"},
      {8, "Show_Keyboard make all"},
      {9, "New_Ctrl_Char 3 ^C"},
      {12, "New_Ctrl_Char 27"},
      {13, "Use_Custom_Keyboard true"},
      {14, "Use_Custom_Keyboard false"}}},
    {"both",
     {"h0", "h1", "h2"},
     "u0\nu1",
     {{6, "Show_Keyboard h0"},
      {8, "Show_Keyboard h2"},
      {9, "Show_Keyboard u0"},
      {10, "Show_Keyboard u1"},
      {11, "New_Ctrl_Char 3 ^C"},
      {14, "New_Ctrl_Char 27"},
      {15, "Use_Custom_Keyboard true"},
      {16, "Use_Custom_Keyboard false"}}},
    {"a long history",
     Lines(50, "cmd"),
     "date#\n",
     {{6, "Show_Keyboard cmd"},
      {55, "Show_Keyboard cmd"},
      {56, "Run_Command date"},
      {57, "New_Ctrl_Char 3 ^C"},
      {61, "Use_Custom_Keyboard true"},
      {62, "Use_Custom_Keyboard false"}}},
};

TEST_F(Menu_Handler_Test, IndicesFollowTheHistoryAndTheUserCommands) {
    for (const Index_Case& c : index_cases) {
        SCOPED_TRACE(c.name);
        if (c.user_file) write_user_commands(c.user_file);
        fake::answers().command_list = c.history;
        make_menu();
        for (const auto& [index, line] : c.choices) {
            SCOPED_TRACE(index);
            EXPECT_EQ(choose(index), (Lines{"Suspend_Display false", line}));
        }
        // A case with a null user_file needs the file to be absent; one left over from the case
        // before would shift its indices.
        std::remove(root.file("user.cmd").c_str());
    }
}

// The last keyboard entry is at 6 + history + user commands + 5, so at most 32767 - 11 -
// max_history = 32756 - max_history user commands fit: 32706 for 50, 32256 for 500. The limit uses
// the longest history allowed, not the current one, which is why a history of 0 with a maximum of
// 50 still keeps 32706. The 65540 case would come out as 4 if the count were held in 16 bits.
struct Cap_Case {
    int max_history;
    int history;
    int user_commands;
    int kept;  // the user commands the menu offers
};

// Indices have 16 bits: the user commands are cut so that the last keyboard
// entry, after the longest history allowed, is numbered 32767 at most.
const Cap_Case cap_cases[] = {
    {50, 0, 40000, 32706},  {50, 50, 40000, 32706}, {500, 500, 65540, 32256},
    {50, 50, 32706, 32706}, {0, 0, 32757, 32756},
};

TEST_F(Menu_Handler_Test, UserCommandsAreCutSoThatNoIndexWraps) {
    for (const Cap_Case& c : cap_cases) {
        SCOPED_TRACE(std::to_string(c.user_commands) + " user commands, history " +
                     std::to_string(c.history) + " of " + std::to_string(c.max_history));
        std::string file;
        for (int i = 0; i < c.user_commands; ++i) file += "cmd" + std::to_string(i) + "\n";
        write_user_commands(file);
        std::remove(root.file("system/share/quenda/quenda.log").c_str());
        Logger log;
        Config settings{log};
        settings.user_cmd_file = root.file("user.cmd");
        settings.max_history = c.max_history;
        fake::answers().command_list = Lines(static_cast<size_t>(c.history), "h");
        menu = std::make_unique<Menu_Handler>(messenger, settings);

        const int ctrl_c = 6 + c.history + c.kept;
        const std::string last_kept = "cmd" + std::to_string(c.kept - 1);
        EXPECT_EQ(choose(ctrl_c - 1),
                  (Lines{"Suspend_Display false", "Show_Keyboard " + last_kept}));
        EXPECT_EQ(choose(ctrl_c), (Lines{"Suspend_Display false", "New_Ctrl_Char 3 ^C"}));
        EXPECT_EQ(choose(ctrl_c + 5),
                  (Lines{"Suspend_Display false", "Use_Custom_Keyboard false"}));
        EXPECT_LE(ctrl_c + 5, 32767);

        const std::string logged = root.read("system/share/quenda/quenda.log");
        const std::string warning = "WARN: User commands file '" + settings.user_cmd_file +
                                    "' holds " + std::to_string(c.user_commands) +
                                    " commands; the menu keeps the first " +
                                    std::to_string(c.kept) + " and leaves out " +
                                    std::to_string(c.user_commands - c.kept) + "\n";
        if (c.kept < c.user_commands) {
            EXPECT_NE(logged.find(warning), std::string::npos) << logged;
            EXPECT_EQ(logged.find("WARN: User commands"), logged.rfind("WARN: User commands"))
                << "one warning";
        } else {
            EXPECT_EQ(logged.find("User commands file"), std::string::npos) << logged;
        }
        menu.reset();
    }
}

TEST_F(Menu_Handler_Test, TheFixedEntries) {
    make_menu();
    EXPECT_EQ(choose(4), (Lines{"Suspend_Display false", "Show_Rotate_Box"}));
    EXPECT_EQ(choose(3), (Lines{"Suspend_Display false", "Refresh_Screen"}));
    EXPECT_EQ(choose(5), (Lines{"Suspend_Display false", "Close"}));
    // Indices no entry carries, and the menu's answer when cancelled.
    for (const int unused : {-1, 0, 1, 2}) {
        menu->show(300, 400);
        sim::menu_cancel();
        fake::sent().clear();
        // The handler is called directly, with the menu already closed. An index without an action
        // still resumes the display; otherwise it would stay suspended. 0 is also the index that
        // the submenu headings carry.
        menu->menu_handler(unused);
        EXPECT_EQ(fake::sent(), (Lines{"Suspend_Display false"})) << unused;
    }
}

TEST_F(Menu_Handler_Test, ShowAsksWhatToOfferThenSuspendsTheDisplay) {
    make_menu().show(300, 400);
    ASSERT_FALSE(fake::sent().empty());
    EXPECT_EQ(fake::sent().back(), "Suspend_Display true");
    // One suspension for each opening, to match the single "Suspend_Display false" that a choice
    // or a cancel sends.
    EXPECT_EQ(std::count(fake::sent().begin(), fake::sent().end(), "Suspend_Display true"), 1);
}

struct Switch_Case {
    const char* name;
    bool history;
    bool user_file;
    bool pty;
    int active_keyboard;
    // The first four entries of the main menu as "KIND INDEX LABEL"; kind 5 is a submenu that
    // opens, 3 one that is switched off.
    Lines main_kinds;
};

const Switch_Case switch_cases[] = {
    {"all on",
     true,
     true,
     true,
     0,
     {"5 0 Prev. commands", "5 0 User commands", "5 0 Send CTRL", "5 0 Keyboard"}},
    {"empty history",
     false,
     true,
     true,
     1,
     {"3 0 Prev. commands", "5 0 User commands", "5 0 Send CTRL", "5 0 Keyboard"}},
    {"no user commands file",
     true,
     false,
     true,
     1,
     {"5 0 Prev. commands", "3 0 User commands", "5 0 Send CTRL", "5 0 Keyboard"}},
    {"pipes",
     true,
     true,
     false,
     1,
     {"5 0 Prev. commands", "5 0 User commands", "3 0 Send CTRL", "5 0 Keyboard"}},
    {"no custom layout",
     true,
     true,
     true,
     -1,
     {"5 0 Prev. commands", "5 0 User commands", "5 0 Send CTRL", "3 0 Keyboard"}},
    {"all off",
     false,
     false,
     false,
     -1,
     {"3 0 Prev. commands", "3 0 User commands", "3 0 Send CTRL", "3 0 Keyboard"}},
};

TEST_F(Menu_Handler_Test, EntriesWithNothingToOfferAreSwitchedOff) {
    for (const Switch_Case& c : switch_cases) {
        SCOPED_TRACE(c.name);
        sim::reset(600, 800);
        if (c.user_file) write_user_commands("uptime\n");
        fake::answers().command_list = c.history ? Lines{"ls"} : Lines{};
        fake::answers().can_use_ctrl = c.pty;
        fake::answers().active_keyboard = c.active_keyboard;
        make_menu().show(300, 400);
        const imenu* items = sim::menu_items();
        Lines main;
        for (int entry = 0; entry < 4; ++entry) {
            main.push_back(std::to_string(items[entry].type) + " " +
                           std::to_string(items[entry].index) + " " + items[entry].text);
            // Compares two truth values, so it holds both ways: a switched-off entry has no
            // submenu, and an entry that is on must have one.
            EXPECT_EQ(items[entry].submenu == nullptr, items[entry].type == ITEM_INACTIVE);
        }
        EXPECT_EQ(main, c.main_kinds);
        sim::menu_cancel();
        std::remove(root.file("user.cmd").c_str());
    }
}

TEST_F(Menu_Handler_Test, SwitchedOffSubmenusStillTakeTheirIndices) {
    fake::answers().command_list = {"ls"};
    fake::answers().can_use_ctrl = false;
    fake::answers().active_keyboard = -1;
    write_user_commands("uptime\n");
    make_menu();
    EXPECT_EQ(choose(7), (Lines{"Suspend_Display false", "Show_Keyboard uptime"}));
}

// Without history or user commands the Ctrl characters take 6 to 9, so the keyboards are at 10 and
// 11. Active keyboard 0 marks Quenda and 1 marks Default; the mark changes only the kind, not the
// index.
TEST_F(Menu_Handler_Test, TheKeyboardInUseIsMarked) {
    const std::pair<int, Lines> cases[] = {
        {0, {"  7 10 Quenda", "  2 11 Default"}},
        {1, {"  2 10 Quenda", "  7 11 Default"}},
    };
    for (const auto& [active, expected] : cases) {
        SCOPED_TRACE(active);
        fake::answers().active_keyboard = active;
        make_menu().show(300, 400);
        EXPECT_EQ(dump(sim::menu_items()[3].submenu, "  "), expected);
        sim::menu_cancel();
    }
}

struct User_File_Case {
    const char* name;
    std::string content;
    Lines commands;
    const char* warned;  // what the log says after the path, or nothing
};

const User_File_Case user_file_cases[] = {
    {"comments and blank lines",
     "# header\n\nls -l\n   \t\n\t# indented comment\npwd\n",
     {"ls -l", "pwd"},
     nullptr},
    {"leading blanks and trailing whitespace stay",
     "  df -h \t\n\tdu -s\n",
     {"  df -h \t", "\tdu -s"},
     nullptr},
    {"a last line without a line feed", "one\ntwo", {"one", "two"}, nullptr},
    {"a hash later in the line", "echo a # b\nsync#\n", {"echo a # b", "sync#"}, nullptr},
    {"carriage returns stay", "ls\r\n# note\r\nps\r\n", {"ls\r", "ps\r"}, nullptr},
    {"an empty file", "", {}, nullptr},
    {"a zero byte leaves its line out",
     std::string("# note\npwd\nrm x\0y#\ndate#\n", 25),
     {"pwd", "date#"},
     "' holds a zero byte and is left out\n"},
};

TEST_F(Menu_Handler_Test, ReadUserCmdFile) {
    for (const User_File_Case& c : user_file_cases) {
        SCOPED_TRACE(c.name);
        write_user_commands(c.content);
        Logger log;
        ASSERT_TRUE(log.set_file(root.file("read.log")));
        EXPECT_EQ(Menu_Handler::read_user_cmd_file(root.file("user.cmd"), log), c.commands);
        const std::string warning =
            c.warned ? "WARN: Line 3 of user commands file '" + root.file("user.cmd") + c.warned
                     : "";
        EXPECT_EQ(root.read("read.log"), warning);
    }
}

TEST_F(Menu_Handler_Test, AMissingOrUnreadableUserCommandsFileGivesNoCommands) {
    EXPECT_EQ(Menu_Handler::read_user_cmd_file(root.file("missing.cmd"), logger), Lines{});
    EXPECT_EQ(Menu_Handler::read_user_cmd_file(root.path(), logger), Lines{});
    EXPECT_EQ(Menu_Handler::read_user_cmd_file("", logger), Lines{});
}

struct Run_Case {
    const char* name;
    std::string line;
    std::string sent;
};

const Run_Case run_cases[] = {
    {"a trailing hash runs at once", "sync#\n", "Run_Command sync"},
    {"the hash alone is taken away", "ls -l #\n", "Run_Command ls -l "},
    {"leading blanks are kept", "  make#\n", "Run_Command   make"},
    {"a trailing blank stops it", "sync# \n", "Show_Keyboard sync# "},
    {"a carriage return stops it", "sync#\r\n", "Show_Keyboard sync#\r"},
    {"other commands are edited first", "vi notes\n", "Show_Keyboard vi notes"},
};

TEST_F(Menu_Handler_Test, UserCommandsRunAtOnceOnlyWhenTheyEndInAHash) {
    for (const Run_Case& c : run_cases) {
        SCOPED_TRACE(c.name);
        write_user_commands(c.line);
        make_menu();
        EXPECT_EQ(choose(6), (Lines{"Suspend_Display false", c.sent}));
    }
}

struct Placement_Case {
    bool menu_rect;
    int x, y;
    int left, top;
};

// Without a known size, left is x but at least 20, and top is y. With the size of 200 by 301, half
// of it is taken off first: 300,400 gives 300 - 100 = 200 and 400 - 150 = 250. 120 is the last x
// held at 20, as 121 gives 21. The top has no lower limit, so y = 100 gives -50.
const Placement_Case placement_cases[] = {
    {false, 10, 300, 20, 300},   {false, 20, 5, 20, 5},      {false, 21, 5, 21, 5},
    {false, 300, 400, 300, 400}, {false, -50, -10, 20, -10}, {true, 300, 400, 200, 250},
    {true, 100, 400, 20, 250},   {true, 120, 400, 20, 250},  {true, 121, 100, 21, -50},
    {true, 10, 300, 20, 150},
};

TEST_F(Menu_Handler_Test, PlacementCentresWhenTheMenuSizeIsKnown) {
    make_menu();
    for (const Placement_Case& c : placement_cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) +
                     (c.menu_rect ? " centred" : " not centred"));
        fake::answers().menu_rect_available = c.menu_rect;
        // The odd height shows that halving rounds down: 301 / 2 is 150.
        fake::answers().menu_rect = irect{0, 0, 200, 301, 0};
        menu->show(c.x, c.y);
        EXPECT_EQ(sim::menu_x(), c.left);
        EXPECT_EQ(sim::menu_y(), c.top);
        sim::menu_cancel();
    }
}

TEST_F(Menu_Handler_Test, CancellingResumesRedrawsAndDiscardsTheSubmenus) {
    write_user_commands("uptime\n");
    make_menu().show(300, 400);
    fake::sent().clear();
    sim::menu_cancel();
    EXPECT_FALSE(sim::menu_open());
    EXPECT_EQ(fake::sent(), Lines{"Suspend_Display false"});

    fake::sent().clear();
    // 6 was "uptime" while the menu was open. After a cancel the same index finds no entry, so it
    // only resumes the display again.
    Menu_Handler::static_menu_handler(6);
    EXPECT_EQ(fake::sent(), Lines{"Suspend_Display false"});
}

TEST_F(Menu_Handler_Test, MinusOneChoosesNothing) {
    fake::answers().command_list = {"ls"};
    make_menu().show(300, 400);
    fake::sent().clear();
    menu->menu_handler(-1);
    EXPECT_EQ(fake::sent(), Lines{"Suspend_Display false"});
}

TEST_F(Menu_Handler_Test, EachOpeningFollowsTheCurrentHistory) {
    make_menu();
    EXPECT_EQ(choose(6), (Lines{"Suspend_Display false", "New_Ctrl_Char 3 ^C"}));
    fake::answers().command_list = {"ls"};
    EXPECT_EQ(choose(6), (Lines{"Suspend_Display false", "Show_Keyboard ls"}));
    EXPECT_EQ(choose(7), (Lines{"Suspend_Display false", "New_Ctrl_Char 3 ^C"}));
}

TEST_F(Menu_Handler_Test, ALateCallbackAfterTeardownDoesNothing) {
    make_menu();
    menu.reset();
    EXPECT_EQ(Menu_Handler::s_handling_menu, nullptr);
    // 5 is Exit, so a callback that still reached a handler would send Close. Without one, not
    // even the display is resumed.
    Menu_Handler::static_menu_handler(5);
    EXPECT_EQ(fake::sent(), Lines{});
}

}  // namespace

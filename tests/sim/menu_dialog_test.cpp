// The menu: entries and their kinds, choosing, refusing, the listing and the
// rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recorder.h"
#include "sim.h"

namespace {

// The tests open one shared menu tree and play the user through the sim functions: choosing by
// index or by path of labels, or cancelling. Answers come back through menu_handler, which appends
// them to chosen, so a test sees both what was accepted and how often the handler ran. The fixture
// empties chosen and turns off open_rotate_box, since both outlive a test.
char prev[] = "Prev. commands";
char user[] = "User commands";
char keyboard[] = "Keyboard";
char rotate[] = "Rotate";
char exit_label[] = "Exit";
char older[] = "echo one";
// The label itself holds the " > " that separates the levels of a path, so finding it by path
// shows that a label is not simply split there.
char newer[] = "ls > out";
char quenda[] = "Quenda";
char standard[] = "Default";

// An empty entry ends each list. The nonzero indexes differ across the whole tree, so a recorded
// index names exactly one entry; entries that open submenus share 0.
imenu history[] = {{ITEM_ACTIVE, 7, newer, nullptr}, {ITEM_ACTIVE, 6, older, nullptr}, {}};
imenu keyboards[] = {{ITEM_BULLET, 8, quenda, nullptr}, {ITEM_ACTIVE, 9, standard, nullptr}, {}};
imenu items[] = {
    {ITEM_SUBMENU, 0, prev, history},       {ITEM_INACTIVE, 3, user, nullptr},
    {ITEM_SUBMENU, 0, keyboard, keyboards}, {ITEM_ACTIVE, 4, rotate, nullptr},
    {ITEM_ACTIVE, 5, exit_label, nullptr},  {},
};

std::vector<int> chosen;
bool open_rotate_box = false;

void menu_handler(int index) {
    chosen.push_back(index);
    // Opens the box from inside the answer to the menu, which is the nesting that
    // TheHandlerMayOpenTheNextDialog checks.
    if (open_rotate_box) OpenRotateBox(nullptr);
}

class Menu_Dialog_Test : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset(600, 800);
        chosen.clear();
        open_rotate_box = false;
    }
    static void open() { OpenMenu(items, 0, 50, 60, menu_handler); }
};

TEST_F(Menu_Dialog_Test, OpensWithTheApplicationsItemsWhereAsked) {
    open();
    ASSERT_TRUE(sim::menu_open());
    // Compares addresses: the menu must refer to the application's own array, not to a copy.
    EXPECT_EQ(sim::menu_items(), items);
    EXPECT_EQ(sim::menu_x(), 50);
    EXPECT_EQ(sim::menu_y(), 60);
}

struct Choice_Case {
    int index;
    bool accepted;
    const char* what;
};

TEST_F(Menu_Dialog_Test, OnlyEntriesOfActiveOrMarkedKindCanBeChosen) {
    const Choice_Case cases[] = {
        {4, true, "an active entry"},
        {7, true, "an entry of a submenu"},
        {8, true, "the marked entry"},
        {3, false, "a shown but inactive entry"},
        {0, false, "the index of entries that open submenus"},
        {42, false, "an index no entry carries"},
        {-1, false, "the cancel answer"},
    };
    for (const Choice_Case& c : cases) {
        chosen.clear();
        open();
        EXPECT_EQ(sim::menu_choose(c.index), c.accepted) << c.what;
        // A refused choice leaves the menu open and the handler uncalled, so the user can choose
        // again.
        EXPECT_EQ(sim::menu_open(), !c.accepted) << c.what;
        EXPECT_EQ(chosen, c.accepted ? std::vector<int>{c.index} : std::vector<int>{}) << c.what;
        // Cancelling calls the handler with -1, so it comes after the check of chosen, and the
        // next round clears the list first.
        if (sim::menu_open()) sim::menu_cancel();
    }
}

struct Path_Case {
    const char* path;
    int index;  // -1: refused
    const char* reason;
};

TEST_F(Menu_Dialog_Test, EntriesAreChosenByTheirLabelsThroughSubmenus) {
    const Path_Case cases[] = {
        {"Rotate", 4, ""},
        {"Prev. commands > echo one", 6, ""},
        {"Prev. commands > ls > out", 7, ""},
        {"Keyboard > Default", 9, ""},
        {"User commands", -1, "menu entry 'User commands' cannot be chosen"},
        {"Keyboard", -1, "menu entry 'Keyboard' cannot be chosen: it opens a submenu"},
        {"Keyboard > Nothing", -1, "no menu entry 'Keyboard > Nothing'"},
        {"rotate", -1, "no menu entry 'rotate'"},
        {"Rotate ", -1, "no menu entry 'Rotate '"},
    };
    for (const Path_Case& c : cases) {
        chosen.clear();
        open();
        std::string why;
        // The reason is compared only after a refusal. Matching is exact: a different case or a
        // trailing blank finds no entry, while an entry that exists but is inactive or opens a
        // submenu gets a message of its own.
        const bool accepted = sim::menu_choose_path(c.path, &why);
        EXPECT_EQ(accepted, c.index >= 0) << c.path;
        if (accepted) {
            EXPECT_EQ(chosen, std::vector<int>{c.index}) << c.path;
        } else {
            EXPECT_EQ(why, c.reason) << c.path;
            EXPECT_TRUE(chosen.empty()) << c.path;
            sim::menu_cancel();
        }
    }
}

TEST_F(Menu_Dialog_Test, ListingShowsTheMenuAsBuilt) {
    open();
    // Each line gives kind, index and label, and the entries of a submenu follow their parent,
    // indented by two blanks. So "  7 8 Quenda" is the ITEM_BULLET entry with index 8 under
    // Keyboard.
    EXPECT_EQ(sim::menu_dump(),
              "5 0 Prev. commands\n"
              "  2 7 ls > out\n"
              "  2 6 echo one\n"
              "3 3 User commands\n"
              "5 0 Keyboard\n"
              "  7 8 Quenda\n"
              "  2 9 Default\n"
              "2 4 Rotate\n"
              "2 5 Exit\n");
}

TEST_F(Menu_Dialog_Test, CancelAnswersMinusOne) {
    open();
    sim::menu_cancel();
    EXPECT_FALSE(sim::menu_open());
    EXPECT_EQ(chosen, std::vector<int>{-1});
}

TEST_F(Menu_Dialog_Test, NothingIsChosenWithoutAMenu) {
    EXPECT_FALSE(sim::menu_choose(4));
    std::string why;
    EXPECT_FALSE(sim::menu_choose_path("Rotate", &why));
    EXPECT_EQ(why, "no menu is open");
    // With no menu open there is nobody to answer, so this must not add a -1 to chosen.
    sim::menu_cancel();
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(sim::menu_dump(), "");
}

TEST_F(Menu_Dialog_Test, TheHandlerMayOpenTheNextDialog) {
    open_rotate_box = true;
    open();
    ASSERT_TRUE(sim::menu_choose(4));
    // The menu has to be gone although its handler opened another dialog before returning.
    EXPECT_FALSE(sim::menu_open());
    EXPECT_TRUE(sim::rotate_box_open());
}

TEST_F(Menu_Dialog_Test, RectangleGrowsWithEntriesAndLabels) {
    char short_label[] = "ab";
    char long_label[] = "a much longer label than that";
    imenu one[] = {{ITEM_ACTIVE, 1, short_label, nullptr}, {}};
    imenu two[] = {
        {ITEM_ACTIVE, 1, short_label, nullptr}, {ITEM_ACTIVE, 2, short_label, nullptr}, {}};
    imenu three[] = {{ITEM_ACTIVE, 1, short_label, nullptr},
                     {ITEM_ACTIVE, 2, short_label, nullptr},
                     {ITEM_ACTIVE, 3, short_label, nullptr},
                     {}};
    imenu wide[] = {{ITEM_ACTIVE, 1, long_label, nullptr}, {}};
    const irect r1 = GetMenuRect(one);
    const irect r2 = GetMenuRect(two);
    const irect r3 = GetMenuRect(three);
    const irect rw = GetMenuRect(wide);
    EXPECT_GT(r1.w, 0);
    EXPECT_GT(r1.h, 0);
    EXPECT_EQ(r2.w, r1.w);
    EXPECT_GT(r2.h, r1.h);
    // Comparing differences cancels out whatever height the frame takes, leaving only the height
    // of one row on each side.
    EXPECT_EQ(r3.h - r2.h, r2.h - r1.h) << "every entry takes one row";
    EXPECT_GT(rw.w, r1.w);
    EXPECT_EQ(rw.h, r1.h);
}

TEST_F(Menu_Dialog_Test, TheMenuIsDrawnAtItsRectangle) {
    // Only the width and height are used from here; the position is read back from the open menu.
    const irect rect = GetMenuRect(items);
    open();
    const int x = sim::menu_x();
    const int y = sim::menu_y();
    const int middle_x = x + rect.w / 2;
    const int middle_y = y + rect.h / 2;
    EXPECT_EQ(sim::panel_pixel(x, middle_y), 0) << "left edge";
    EXPECT_EQ(sim::panel_pixel(x - 1, middle_y), 255);
    // The rectangle covers columns x to x + w - 1, so the last of these is dark and column x + w
    // is already background. The same holds for rows.
    EXPECT_EQ(sim::panel_pixel(x + rect.w - 1, middle_y), 0) << "right edge";
    EXPECT_EQ(sim::panel_pixel(x + rect.w, middle_y), 255);
    EXPECT_EQ(sim::panel_pixel(middle_x, y + rect.h - 1), 0) << "bottom edge";
    EXPECT_EQ(sim::panel_pixel(middle_x, y + rect.h), 255);
    sim::menu_cancel();
    // No SoftUpdate is made here: closing the menu must itself bring back what the panel showed
    // before.
    EXPECT_EQ(sim::panel_pixel(x, middle_y), 255);
}

}  // namespace

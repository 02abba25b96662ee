// Taps on the panel answer the open menu and rotate box.
#include <gtest/gtest.h>

#include "dialog_answers.h"
#include "dialog_view.h"
#include "sim.h"
#include "state.h"

namespace {

// An imenu holds its text as a plain char*, so a literal needs the cast; nothing may write through
// the result.
char* label(const char* text) {
    return const_cast<char*>(text);
}

// Opens a menu on a panel of 600 by 800 and finds the places to tap from the simulator's own
// layout, so the tests depend on rows and levels and not on fixed pixels.
class Dialog_Tap_Test : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset(600, 800);
        answers() = Dialog_Answers{};
    }

    void open_menu() { OpenMenu(items, 0, 100, 100, answer_menu); }

    // Needs an open menu, since std::get throws when the dialog is anything else. The boxes are
    // worked out anew on each call, as a tap may have opened a submenu.
    std::vector<sim::Menu_Box> boxes() const {
        return sim::menu_boxes(std::get<sim::Menu_Dialog>(sim::state().dialog), sim::panel_width(),
                               sim::panel_height());
    }

    // Taps the middle of an entry of the menu's box at that level.
    void tap_row(size_t level, int row) {
        // Level 0 is the menu itself and level 1 its open submenu; at() throws if that level is
        // not shown.
        const sim::Menu_Box box = boxes().at(level);
        int count = 0;
        while (box.items[count].type != sim::end_of_menu) ++count;
        // Takes the middle of the row in whole numbers: with 4 rows in a height of 200, row 2
        // spans 100 to 150 and the tap lands at 5 * 200 / 8 = 125.
        EXPECT_TRUE(sim::dialog_tap(box.rect.x + box.rect.w / 2,
                                    box.rect.y + (2 * row + 1) * box.rect.h / (2 * count)));
    }

    imenu submenu[3] = {{ITEM_ACTIVE, 11, label("ls -l"), nullptr},
                        {ITEM_ACTIVE, 12, label("pwd"), nullptr},
                        {sim::end_of_menu, 0, nullptr, nullptr}};
    // The rows tapped below are indexes into this array, while the answers are the second field:
    // row 3 answers 4.
    imenu items[5] = {{ITEM_ACTIVE, 1, label("First"), nullptr},
                      {ITEM_INACTIVE, 2, label("Grey"), nullptr},
                      {ITEM_SUBMENU, 3, label("More"), submenu},
                      {ITEM_BULLET, 4, label("Chosen"), nullptr},
                      {sim::end_of_menu, 0, nullptr, nullptr}};
};

TEST_F(Dialog_Tap_Test, AnEntryIsChosenByItsRowAndAGreyOneIsNot) {
    const struct {
        int row;
        std::optional<int> answer;
    } cases[] = {{0, 1}, {1, std::nullopt}, {3, 4}};
    for (const auto& test : cases) {
        answers() = Dialog_Answers{};
        open_menu();
        tap_row(0, test.row);
        EXPECT_EQ(answers().menu, test.answer) << "row " << test.row;
        // The menu must stay open exactly when nothing was answered, as for the grey row 1.
        EXPECT_EQ(sim::menu_open(), !test.answer) << "row " << test.row;
        // Closes the menu that the grey row left open, so the next case opens its own.
        if (sim::menu_open()) sim::menu_cancel();
    }
}

TEST_F(Dialog_Tap_Test, ASubmenuEntryShowsItsSubmenuBesideIt) {
    open_menu();
    tap_row(0, 2);
    ASSERT_TRUE(sim::menu_open());
    const std::vector<sim::Menu_Box> shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    // Compares addresses: the second box must show this very array.
    EXPECT_EQ(shown[1].items, submenu);
    EXPECT_GT(shown[1].rect.x, shown[0].rect.x);
    // The last column inside the box, where its frame runs.
    const int right = shown[1].rect.x + shown[1].rect.w - 1;
    EXPECT_EQ(sim::panel_pixel(right, shown[1].rect.y + shown[1].rect.h / 2), 0)
        << "the submenu's frame is drawn";

    // A second box for the same submenu would make the count 3.
    tap_row(0, 2);
    EXPECT_EQ(boxes().size(), 2u) << "tapping the entry again shows it once";
    // Row 1 of the submenu is "pwd", whose index is 12.
    tap_row(1, 1);
    EXPECT_EQ(answers().menu, 12);
    EXPECT_FALSE(sim::menu_open());
}

// The open submenu must not keep taps from reaching the first box.
TEST_F(Dialog_Tap_Test, AnEntryOfTheMenuIsChosenWhileItsSubmenuIsShown) {
    open_menu();
    tap_row(0, 2);
    tap_row(0, 0);
    EXPECT_EQ(answers().menu, 1);
}

TEST_F(Dialog_Tap_Test, ATapOutsideCancelsTheMenu) {
    open_menu();
    // The point lies above and to the left of the menu, which was opened at 100, 100.
    EXPECT_TRUE(sim::dialog_tap(5, 5));
    EXPECT_FALSE(sim::menu_open());
    EXPECT_EQ(answers().menu, -1);
}

// The box has five equal rows, so orientation 0 sits in the second: in a height of 100 that row
// spans 20 to 40 and the tap lands at 3 * 100 / 10 = 30.
TEST_F(Dialog_Tap_Test, AnOrientationIsChosenByItsRow) {
    for (int orientation = 0; orientation < 4; ++orientation) {
        answers() = Dialog_Answers{};
        OpenRotateBox(answer_rotation);
        const irect box = sim::rotate_box_rect(sim::panel_width(), sim::panel_height());
        // A heading row, then one row for each orientation.
        EXPECT_TRUE(sim::dialog_tap(box.x + box.w / 2, box.y + (2 * orientation + 3) * box.h / 10));
        EXPECT_EQ(answers().orientation, orientation);
        EXPECT_FALSE(sim::rotate_box_open());
    }
}

// A tenth of the height is the middle of the heading row, and box.x - 1 is the first column
// outside the box.
TEST_F(Dialog_Tap_Test, TheRotateBoxsHeadingKeepsItOpenAndATapOutsideClosesIt) {
    OpenRotateBox(answer_rotation);
    const irect box = sim::rotate_box_rect(sim::panel_width(), sim::panel_height());
    EXPECT_TRUE(sim::dialog_tap(box.x + box.w / 2, box.y + box.h / 10));
    EXPECT_TRUE(sim::rotate_box_open());
    EXPECT_TRUE(sim::dialog_tap(box.x - 1, box.y));
    EXPECT_FALSE(sim::rotate_box_open());
    EXPECT_FALSE(answers().orientation);
}

// False tells the caller that the tap is still free for the application.
TEST_F(Dialog_Tap_Test, WithoutADialogATapIsNotTaken) {
    EXPECT_FALSE(sim::dialog_tap(300, 400));
}

}  // namespace

// The end of an application that leaves a dialog open: the simulator drops the
// dialog before the exit event, so a teardown that frees the dialog's data and
// turns the screen back finds nothing of it still drawn or answered.
#include <gtest/gtest.h>

#include <memory>

#include "sim.h"

namespace {

char label[] = "Exit";
std::unique_ptr<imenu[]> items;
int menu_answers = 0;
bool dialog_open_at_exit = false;

void count_answer(int) {
    ++menu_answers;
}

void rotate_handler(int) {
    ++menu_answers;
}

enum class Dialog_Kind { menu, rotate_box };
Dialog_Kind kind = Dialog_Kind::menu;

int application(int type, int, int) {
    if (type == EVT_INIT) {
        items.reset(new imenu[2]{{ITEM_ACTIVE, 5, label, nullptr}, {}});
        SetOrientation(1);
        if (kind == Dialog_Kind::menu) {
            OpenMenu(items.get(), 0, 10, 10, count_answer);
        } else {
            OpenRotateBox(rotate_handler);
        }
    }
    if (type == EVT_EXIT) {
        dialog_open_at_exit = sim::menu_open() || sim::rotate_box_open();
        items.reset();
        SetOrientation(0);
    }
    return 0;
}

class Exit_Test : public ::testing::TestWithParam<Dialog_Kind> {
protected:
    void SetUp() override {
        sim::reset(600, 800);
        menu_answers = 0;
        dialog_open_at_exit = true;
        kind = GetParam();
    }
};

TEST_P(Exit_Test, AnOpenDialogIsDroppedUnansweredBeforeTheExitEvent) {
    sim::start(application);
    ASSERT_TRUE(sim::menu_open() || sim::rotate_box_open());
    sim::stop();
    EXPECT_FALSE(dialog_open_at_exit);
    EXPECT_EQ(menu_answers, 0);
    EXPECT_EQ(GetOrientation(), 0);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, Exit_Test,
                         ::testing::Values(Dialog_Kind::menu, Dialog_Kind::rotate_box));

}  // namespace

// Where a submenu is drawn: beside the entry that opened it when there is room,
// otherwise over as little of its menu as it can, never over that entry.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dialog_view.h"
#include "sim.h"
#include "state.h"

namespace {

// Lets string literals fill menu entries whose text field is a plain char pointer. Writing through
// the result is undefined behaviour, since it still points at the literal.
char* label(const char* text) {
    return const_cast<char*>(text);
}

enum class Side { Right, Left, Over };

struct Placement_Case {
    const char* name;
    int orientation;
    int x, y;  // asked of OpenMenu
    int row;   // of the entry whose submenu is shown
    bool wide;
    Side side;
};

const Placement_Case cases[] = {
    {"portrait, room on the right", 0, 20, 100, 0, false, Side::Right},
    {"portrait, room only on the left", 0, 600, 100, 2, false, Side::Left},
    {"portrait, wide, first entry", 0, 300, 100, 0, true, Side::Over},
    {"portrait, wide, second entry", 0, 300, 100, 1, true, Side::Over},
    {"portrait, wide, near the bottom", 0, 300, 800, 3, true, Side::Over},
    {"landscape, wide, room on the right", 1, 20, 100, 1, true, Side::Right},
    {"landscape, wide, room only on the left", 1, 750, 100, 1, true, Side::Left},
    {"landscape, wide, no room beside", 1, 400, 300, 1, true, Side::Over},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of a dump of its bytes.
void PrintTo(const Placement_Case& c, std::ostream* out) {
    *out << c.name;
}

class Submenu_Placement : public ::testing::TestWithParam<Placement_Case> {
protected:
    // The reset comes first so that the orientation is set on the new panel. The fixture is built
    // anew for each case, so the entries point at this object's own arrays. Rows 0 to 3 get the
    // submenu; "Rotate" and "Exit" keep none.
    void SetUp() override {
        sim::reset(758, 1024);
        SetOrientation(GetParam().orientation);
        for (int row = 0; row < 4; ++row) items[row].submenu = GetParam().wide ? wide : narrow;
    }

    // Asks for the rectangles again on each call, so after a tap the result includes the submenu.
    // With no menu open, std::get throws std::bad_variant_access.
    static std::vector<sim::Menu_Box> boxes() {
        return sim::menu_boxes(std::get<sim::Menu_Dialog>(sim::state().dialog), sim::panel_width(),
                               sim::panel_height());
    }

    // The panel's pixels inside the rectangle.
    static std::vector<int> pixels(const irect& rect) {
        // Collected row by row, so two snapshots of one rectangle compare pixel for pixel.
        std::vector<int> grey;
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            for (int x = rect.x; x < rect.x + rect.w; ++x) grey.push_back(sim::panel_pixel(x, y));
        }
        return grey;
    }

    // Static because OpenMenu takes a bare function, which can't carry the fixture with it. The
    // value therefore outlives a case and has to be set back by the test.
    static int chosen;
    static void answer(int index) { chosen = index; }

    // Both submenus start with entry 11, so the last tap of the test expects the same answer
    // whichever one a case uses.
    imenu narrow[3] = {{ITEM_ACTIVE, 11, label("ls"), nullptr},
                       {ITEM_ACTIVE, 12, label("pwd"), nullptr},
                       {sim::end_of_menu, 0, nullptr, nullptr}};
    imenu wide[4] = {{ITEM_ACTIVE, 11, label("uname -srls -la /usr/share | head -40"), nullptr},
                     {ITEM_ACTIVE, 12, label("cat /proc/meminfo | grep -i free"), nullptr},
                     {ITEM_ACTIVE, 13, label("df -h"), nullptr},
                     {sim::end_of_menu, 0, nullptr, nullptr}};
    // The test divides the menu's height by six to find a row, so its row count must change along
    // with the entries here.
    imenu items[7] = {{ITEM_SUBMENU, 0, label("Prev. commands"), nullptr},
                      {ITEM_SUBMENU, 0, label("User commands"), nullptr},
                      {ITEM_SUBMENU, 0, label("Send CTRL"), nullptr},
                      {ITEM_SUBMENU, 0, label("Keyboard"), nullptr},
                      {ITEM_ACTIVE, 4, label("Rotate"), nullptr},
                      {ITEM_ACTIVE, 5, label("Exit"), nullptr},
                      {sim::end_of_menu, 0, nullptr, nullptr}};
};

// No entry in these menus has the index -2, so finding it after a tap means that no answer
// arrived.
int Submenu_Placement::chosen = -2;

TEST_P(Submenu_Placement, BesideItsEntryOrLeavingItInView) {
    const Placement_Case& c = GetParam();
    chosen = -2;
    OpenMenu(items, 0, c.x, c.y, answer);
    const irect menu = boxes().at(0).rect;
    const int rows = 6;
    const int row_height = menu.h / rows;
    // The entry's label and its arrow, inside the menu's frame.
    const irect entry{menu.x + 4, menu.y + 4 + c.row * row_height, menu.w - 8, row_height - 4, 0};
    // Leaves out four pixels on every side, the same margin by which a submenu may overlap the
    // frame and still count as beside the menu.
    const irect inside{menu.x + 4, menu.y + 4, menu.w - 8, menu.h - 8, 0};
    // Both snapshots must be taken before the tap, which draws the submenu.
    const std::vector<int> entry_before = pixels(entry);
    const std::vector<int> menu_before = pixels(inside);
    ASSERT_TRUE(sim::dialog_tap(entry.x + entry.w / 2, entry.y + entry.h / 2));

    const std::vector<sim::Menu_Box> shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    const irect sub = shown[1].rect;
    EXPECT_GE(sub.x, 0);
    EXPECT_GE(sub.y, 0);
    EXPECT_LE(sub.x + sub.w, sim::panel_width());
    EXPECT_LE(sub.y + sub.h, sim::panel_height());
    EXPECT_EQ(sim::panel_pixel(sub.x, sub.y + sub.h / 2), 0) << "the submenu's frame is drawn";
    EXPECT_EQ(pixels(entry), entry_before) << "the entry that opened the submenu is covered";
    // Checked in the Over cases too: there the submenu shares columns with the menu, yet must
    // leave the pixels inside its frame as they were.
    EXPECT_EQ(pixels(inside), menu_before) << "with room outside the menu, none of it is covered";

    // For a menu at x 300 and 200 wide, right means that the submenu starts at 496 or later, left
    // that it ends at 304 or earlier. Over is the case where neither holds.
    const bool beside_right = sub.x >= menu.x + menu.w - 4;
    const bool beside_left = sub.x + sub.w <= menu.x + 4;
    EXPECT_EQ(beside_right, c.side == Side::Right);
    EXPECT_EQ(beside_left, c.side == Side::Left);
    if (c.side == Side::Right || c.side == Side::Left) {
        // Taking off the 4 added for the frame gives the top of the row: with the menu at y 100
        // and rows of 50, row 2 has entry.y 204 and the submenu starts at 200.
        EXPECT_EQ(sub.y, entry.y - 4) << "beside the entry, level with it";
    }

    // Taps find the submenu where it is drawn.
    ASSERT_TRUE(sim::dialog_tap(sub.x + sub.w / 2, sub.y + row_height / 2));
    // The tap lands half a menu row below the submenu's top, which is on its first entry.
    EXPECT_EQ(chosen, 11);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the rest is dropped:
// "portrait, wide, first entry" becomes "portraitwidefirstentry". Names must still differ after
// that. The cast is needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Sim, Submenu_Placement, ::testing::ValuesIn(cases), [](const auto& info) {
    std::string name;
    for (const char* at = info.param.name; *at; ++at) {
        if (std::isalnum(static_cast<unsigned char>(*at))) name += *at;
    }
    return name;
});

}  // namespace

/*
 * Checks the list of menu items that a submenu builds for the reader's menu. Indices count up from
 * the first constructor argument in the order of adding; the second argument decides whether new
 * items go to the front (1) or to the end (0). Lookups go by index, so they must give the same
 * item whichever way the list runs. A closing item ends the list, even when nothing has been
 * added.
 */
#include "menu/submenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each item as "KIND INDEX LABEL", up to and including the closing item.
std::vector<std::string> listing(const imenu_s* items) {
    std::vector<std::string> lines;
    // The loop has no bound of its own: it stops only at the closing item and would read past a
    // list that lacks one.
    for (;; ++items) {
        lines.push_back(std::to_string(items->type) + " " + std::to_string(items->index) + " " +
                        (items->text ? items->text : "(none)") +
                        (items->submenu ? " (submenu)" : ""));
        if (items->type == end_of_menu) return lines;
    }
}

TEST(Submenu, ANewSubmenuHasOnlyTheClosingItem) {
    Submenu menu(10, 0);
    EXPECT_EQ(menu.count(), 0);
    EXPECT_FALSE(menu.has(10));
    EXPECT_EQ(listing(menu.addr()), std::vector<std::string>{"0 0 (none)"});
}

TEST(Submenu, NewestFirstNumbersInOrderOfAdding) {
    Submenu menu(6, 1);
    menu.add(ITEM_ACTIVE, "a");
    menu.add(ITEM_ACTIVE, "b");
    menu.add(ITEM_BULLET, "c");
    EXPECT_EQ(listing(menu.addr()),
              (std::vector<std::string>{"7 8 c", "2 7 b", "2 6 a", "0 0 (none)"}));
    EXPECT_STREQ(menu.at(6)->text, "a");
    // "c", added last, has index 8 but stands at the front. "a" has moved back to position 2 and
    // keeps index 6.
    EXPECT_EQ(menu.position(8), 0);
    EXPECT_EQ(menu.position(6), 2);
    EXPECT_FALSE(menu.has(5));
    EXPECT_TRUE(menu.has(6));
    EXPECT_TRUE(menu.has(8));
    EXPECT_FALSE(menu.has(9));
}

TEST(Submenu, InOrderOfAdding) {
    Submenu menu(20, 0);
    menu.add(ITEM_ACTIVE, "x");
    menu.add(ITEM_INACTIVE, "y");
    EXPECT_EQ(listing(menu.addr()), (std::vector<std::string>{"2 20 x", "3 21 y", "0 0 (none)"}));
    // The indices held run from the first to first + count - 1, here 20 and 21; the neighbours on
    // both sides are refused.
    EXPECT_FALSE(menu.has(19));
    EXPECT_TRUE(menu.has(20));
    EXPECT_TRUE(menu.has(21));
    EXPECT_FALSE(menu.has(22));
    EXPECT_EQ(menu.position(21), 1);
    EXPECT_STREQ(menu.at(21)->text, "y");
    EXPECT_EQ(menu.at(20)->submenu, nullptr);
}

TEST(Submenu, NegativeIndicesAreNeverHeld) {
    Submenu menu(0, 0);
    menu.add(ITEM_ACTIVE, "x");
    EXPECT_FALSE(menu.has(-1));
    EXPECT_TRUE(menu.has(0));
}

TEST(Submenu, TheReadOnlyFormFindsTheSameEntry) {
    Submenu menu(3, 1);
    menu.add(ITEM_ACTIVE, "a");
    menu.add(ITEM_ACTIVE, "b");
    const Submenu& read_only = menu;
    EXPECT_EQ(read_only.at(3), menu.at(3));
    EXPECT_STREQ(read_only.at(4)->text, "b");
}

TEST(Submenu, ACopyOutlivesItsOriginalAndSharesItsLabels) {
    const char* const labels[] = {"first", "second"};
    auto original = std::make_unique<Submenu>(12, 1);
    for (const char* label : labels) original->add(ITEM_ACTIVE, label);
    Submenu copy = *original;
    // The copy needs an item array of its own, as the original is destroyed next.
    EXPECT_NE(copy.addr(), original->addr());
    original.reset();

    EXPECT_EQ(listing(copy.addr()),
              (std::vector<std::string>{"2 13 second", "2 12 first", "0 0 (none)"}));
    // Compares addresses: copying a submenu does not copy the label text, so the strings must
    // outlive both.
    EXPECT_EQ(copy.at(12)->text, labels[0]);
    EXPECT_EQ(copy.at(13)->text, labels[1]);
    copy.add(ITEM_ACTIVE, "third");
    EXPECT_EQ(copy.position(14), 0);
    EXPECT_EQ(copy.position(12), 2);
}

}  // namespace

#include "script/frame_dump.h"

#include <gtest/gtest.h>

namespace {

TEST(Frame_Dump, EscapesControlBytesDeleteAndBackslash) {
    // The backslash is escaped as well, so an escape in a dump cannot be confused with the same
    // characters in the text.
    EXPECT_EQ(sim::escape_dump_text("a\\b\x01\t\x1b[m\x7f"), "a\\x5cb\\x01\\x09\\x1b[m\\x7f");
}

TEST(Frame_Dump, KeepsPrintableAndHighBytes) {
    // The two UTF-8 bytes of an accented letter pass unchanged, and so does 0xff, which is never
    // valid in UTF-8.
    EXPECT_EQ(sim::escape_dump_text("caf\xc3\xa9 \xff ~"), "caf\xc3\xa9 \xff ~");
}

TEST(Frame_Dump, OneLinePerCallInOrder) {
    sim::Frame frame;
    sim::Draw_Call text;
    text.kind = sim::Draw_Call::Kind::String;
    text.x = 10;
    text.y = -4;
    text.text = "ls\n";
    sim::Draw_Call fill;
    fill.kind = sim::Draw_Call::Kind::Fill;
    fill.x = 1;
    fill.y = 2;
    fill.w = 3;
    fill.h = 4;
    fill.colour = 0xffffff;
    sim::Draw_Call line;
    line.kind = sim::Draw_Call::Kind::Line;
    line.x = 728;
    line.y = 10;
    line.x2 = 728;
    line.y2 = 30;
    frame.calls = {text, fill, line};
    frame.update = sim::Update{sim::Update::Kind::Partial, 10, 20, 300, 40};
    sim::Panel_Totals totals;
    totals.updates = 3;
    totals.panel_ms = 1160;
    totals.busy_ms = 900;
    totals.waited_ms = 70;
    totals.updated_area = 40000;
    totals.flashed_area = 12000;
    totals.blocked_ms = 260;
    EXPECT_EQ(sim::dump_frame(frame, totals, true),
              "string 10 -4 ls\\x0a\n"
              "fill 1 2 3 4 16777215\n"
              "line 728 10 728 30 0\n"
              "panel 3 1160 900 70 40000 12000 260\n"
              "standby allowed\n"
              "update partial 10 20 300 40\n");
}

TEST(Frame_Dump, NamesEachKindOfUpdate) {
    const struct {
        sim::Update::Kind kind;
        const char* line;
    } cases[] = {{sim::Update::Kind::Soft, "update soft 0 0 600 800\n"},
                 {sim::Update::Kind::Full, "update full 0 0 600 800\n"},
                 {sim::Update::Kind::Partial, "update partial 0 0 600 800\n"},
                 {sim::Update::Kind::Dynamic, "update dynamic 0 0 600 800\n"},
                 {sim::Update::Kind::PartialBW, "update partial-bw 0 0 600 800\n"},
                 {sim::Update::Kind::PartialDU4, "update partial-du4 0 0 600 800\n"},
                 {sim::Update::Kind::DynamicBW, "update dynamic-bw 0 0 600 800\n"},
                 {sim::Update::Kind::DynamicA2, "update dynamic-a2 0 0 600 800\n"}};
    for (const auto& c : cases) {
        sim::Frame frame;
        frame.update = sim::Update{c.kind, 0, 0, 600, 800};
        EXPECT_EQ(sim::dump_frame(frame, sim::Panel_Totals{}, false),
                  "panel 0 0 0 0 0 0 0\nstandby prevented\n" + std::string(c.line));
    }
}

TEST(Frame_Dump, AnOpenDialogIsTheLineBeforeTheUpdate) {
    sim::Frame frame;
    frame.update = sim::Update{sim::Update::Kind::Soft, 0, 0, 600, 800};
    EXPECT_EQ(sim::dump_frame(frame, sim::Panel_Totals{}, true,
                              sim::Dialog_Area{"keyboard", 0, 0, 600, 330, "", ""}),
              "panel 0 0 0 0 0 0 0\n"
              "standby allowed\n"
              "dialog keyboard 0 0 600 330\n"
              "update soft 0 0 600 800\n");
}

TEST(Frame_Dump, AMessageBoxGivesItsTitleAndTextBeforeItsArea) {
    sim::Frame frame;
    frame.update = sim::Update{sim::Update::Kind::Soft, 0, 0, 600, 800};
    EXPECT_EQ(sim::dump_frame(frame, sim::Panel_Totals{}, true,
                              sim::Dialog_Area{"message", 50, 300, 500, 200, "quenda",
                                               "Can't run shell\n'/bin/ash'"}),
              "panel 0 0 0 0 0 0 0\n"
              "standby allowed\n"
              "message quenda: Can't run shell\\x0a'/bin/ash'\n"
              "dialog message 50 300 500 200\n"
              "update soft 0 0 600 800\n");
}

}  // namespace

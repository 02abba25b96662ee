// The input replay: its commands, and the SDL events it puts into the queue.
#include "event_replay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "dialog_answers.h"
#include "dialog_view.h"
#include "sim.h"
#include "state.h"
#include "support/temp_root.h"

namespace {

// The loader takes a path, so the text goes through a file in the test's own root; on refusal the
// result is empty and the reason is in why.
std::optional<sim::Event_Replay> load(const Temp_Root& root, const std::string& text,
                                      std::string& why) {
    root.write("input.replay", text);
    return sim::Event_Replay::load(root.file("input.replay"), why);
}

// Each bad line follows a comment, an empty line and a valid command, so the expected number 4
// also shows that skipped lines are counted.
TEST(Event_Replay_Load, RefusesWhatIsNoCommandNamingItsLine) {
    const char* const refused[] = {
        "frob",
        "wait",
        "wait -5",
        "click 10",
        "click a b",
        "key Nokey",
        "until-dialog door",
        "click-orientation 4",
        "until",
        "until-title",
        "text",
        "shot",
    };
    Temp_Root root;
    for (const char* line : refused) {
        std::string why;
        EXPECT_FALSE(load(root, "# a comment\n\nwait 1\n" + std::string(line) + "\n", why)) << line;
        EXPECT_EQ(why, root.file("input.replay") + ":4: not a replay command: " + line);
    }
}

// With no file there is no line to name, so the message has a form of its own.
TEST(Event_Replay_Load, RefusesAFileThatCannotBeRead) {
    Temp_Root root;
    std::string why;
    EXPECT_FALSE(sim::Event_Replay::load(root.file("missing.replay"), why));
    EXPECT_EQ(why, "cannot read the replay file '" + root.file("missing.replay") + "'");
}

// Runs the replay against a real view on SDL's offscreen driver. Nothing handles the queue in
// these tests, so whatever a step puts there stays until queued() takes it out.
class Event_Replay_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before SDL_Init, which picks the video driver from it.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            // Leaves SetUp and skips the test body, while TearDown still runs; the view is then
            // null and reset() does nothing.
            GTEST_SKIP() << "SDL has no offscreen video: " << SDL_GetError();
        }
        sim::reset(300, 400);
        std::string why;
        view = sim::Panel_View::open(1.0, "test", why);
        ASSERT_TRUE(view) << why;
        // Opening the window can queue events of its own, which would upset the exact counts
        // below.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The view has to go before SDL_Quit shuts down the video that it was opened on.
        view.reset();
        SDL_Quit();
    }

    // For tests in which the exact time does not matter; the others pass their own to
    // replay.step().
    sim::Event_Replay::Progress step(sim::Event_Replay& replay) {
        return replay.step(*view, sim::Event_Replay::Clock::now());
    }

    // Takes the events out of the queue, so each call returns those since the last one, 64 at
    // most. SDL answers -1 on an error, which becomes an empty list.
    static std::vector<SDL_Event> queued() {
        std::vector<SDL_Event> events(64);
        const int count = SDL_PeepEvents(events.data(), static_cast<int>(events.size()),
                                         SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        events.resize(static_cast<size_t>(std::max(count, 0)));
        return events;
    }

    Temp_Root root;
    std::unique_ptr<sim::Panel_View> view;
};

// None of the four commands waits, so a single step runs them all. A click and a key make a press
// and a release each, which gives 2 + 2 + 1 + 1 = 6 events. The line ending in \r\n must read like
// the others.
TEST_F(Event_Replay_Test, PutsClicksKeysTextAndTheCloseButtonIntoTheQueue) {
    std::string why;
    std::optional<sim::Event_Replay> replay =
        load(root, "click 5 6\nkey Return\r\ntext ls -l\nclose\n", why);
    ASSERT_TRUE(replay) << why;
    EXPECT_EQ(step(*replay), sim::Event_Replay::Progress::Done);
    const std::vector<SDL_Event> events = queued();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].type, static_cast<Uint32>(SDL_MOUSEBUTTONDOWN));
    EXPECT_EQ(events[0].button.x, 5);
    EXPECT_EQ(events[0].button.y, 6);
    EXPECT_EQ(events[1].type, static_cast<Uint32>(SDL_MOUSEBUTTONUP));
    EXPECT_EQ(events[2].type, static_cast<Uint32>(SDL_KEYDOWN));
    EXPECT_EQ(events[2].key.keysym.sym, SDLK_RETURN);
    EXPECT_EQ(events[3].type, static_cast<Uint32>(SDL_KEYUP));
    EXPECT_EQ(events[4].type, static_cast<Uint32>(SDL_TEXTINPUT));
    EXPECT_STREQ(events[4].text.text, "ls -l");
    // The close button comes as a window event and not as SDL_QUIT.
    EXPECT_EQ(events[5].type, static_cast<Uint32>(SDL_WINDOWEVENT));
    EXPECT_EQ(events[5].window.event, SDL_WINDOWEVENT_CLOSE);
}

TEST_F(Event_Replay_Test, WaitsForTheMenuThenClicksItsEntry) {
    std::string why;
    std::optional<sim::Event_Replay> replay =
        load(root, "until-dialog menu\nclick-entry Second\n", why);
    ASSERT_TRUE(replay) << why;
    // Without a menu the step stops at the first command, so the click must not be queued yet.
    EXPECT_EQ(step(*replay), sim::Event_Replay::Progress::Going);
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(replay->deadline()) << "the wait has a timeout";

    imenu items[] = {{ITEM_ACTIVE, 1, const_cast<char*>("First"), nullptr},
                     {ITEM_ACTIVE, 2, const_cast<char*>("Second"), nullptr},
                     {sim::end_of_menu, 0, nullptr, nullptr}};
    OpenMenu(items, 0, 40, 50, answer_menu);
    // The same command is tried again, now passes, and the click follows within this step.
    EXPECT_EQ(step(*replay), sim::Event_Replay::Progress::Done);
    const std::vector<SDL_Event> events = queued();
    ASSERT_EQ(events.size(), 2u);
    // The click is only queued and not handled, so the menu is still open and its layout can be
    // asked for.
    const sim::Menu_Box box = sim::menu_boxes(std::get<sim::Menu_Dialog>(sim::state().dialog),
                                              sim::panel_width(), sim::panel_height())[0];
    // "Second" is row 1, counted from 0; the column may be any inside the box.
    EXPECT_EQ(sim::menu_row_at(box, events[0].button.y), 1);
    EXPECT_GE(events[0].button.x, box.rect.x);
    EXPECT_LT(events[0].button.x, box.rect.x + box.rect.w);
    sim::menu_cancel();
}

// The title only has to contain the text: "PgDn/+ recording" shares its beginning but does not
// hold "PgDn/+ menu".
TEST_F(Event_Replay_Test, WaitsForTheTitleToHoldItsText) {
    std::string why;
    std::optional<sim::Event_Replay> replay = load(root, "until-title PgDn/+ menu\nclose\n", why);
    ASSERT_TRUE(replay) << why;
    view->set_title("quenda: PgDn/+ recording");
    EXPECT_EQ(step(*replay), sim::Event_Replay::Progress::Going);
    EXPECT_TRUE(queued().empty());
    view->set_title("quenda: PgDn/+ menu");
    EXPECT_EQ(step(*replay), sim::Event_Replay::Progress::Done);
    EXPECT_EQ(queued().size(), 1u);
}

// The times are passed in, so nothing sleeps: the first step at start sets the end to start + 50
// ms, and a step at exactly that moment already goes on to the close.
TEST_F(Event_Replay_Test, AWaitEndsAtItsDeadline) {
    std::string why;
    std::optional<sim::Event_Replay> replay = load(root, "wait 50\nclose\n", why);
    ASSERT_TRUE(replay) << why;
    const auto start = sim::Event_Replay::Clock::now();
    EXPECT_EQ(replay->step(*view, start), sim::Event_Replay::Progress::Going);
    ASSERT_TRUE(replay->deadline());
    EXPECT_EQ(*replay->deadline(), start + std::chrono::milliseconds(50));
    EXPECT_EQ(replay->step(*view, *replay->deadline()), sim::Event_Replay::Progress::Done);
    EXPECT_EQ(queued().size(), 1u);
}

}  // namespace

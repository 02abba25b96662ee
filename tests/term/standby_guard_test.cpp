// keep_awake's three modes over a run of polls: the platform hears only of changes.
#include "term/standby_guard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sim.h"

namespace {

struct Guard_Case {
    const char* name;
    Keep_Awake mode;
    std::vector<bool> running;  // at each poll
    std::vector<bool> allowed;  // after each poll
    int calls;                  // to iv_sleepmode, the end of the session included
};

TEST(Standby_Guard, TellsThePlatformOfEachChangeOnly) {
    const Guard_Case cases[] = {
        {"busy",
         Keep_Awake::busy,
         {false, true, true, false, false, true},
         {true, false, false, true, true, false},
         4},
        {"busy, never running", Keep_Awake::busy, {false, false}, {true, true}, 0},
        {"always", Keep_Awake::always, {false, true, false}, {false, false, false}, 2},
        {"never", Keep_Awake::never, {true, false, true}, {true, true, true}, 0},
    };
    for (const Guard_Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::reset();
        {
            Standby_Guard guard(c.mode);
            for (size_t i = 0; i < c.running.size(); ++i) {
                guard.update(c.running[i]);
                EXPECT_EQ(sim::standby_allowed(), c.allowed[i]) << "poll " << i;
                EXPECT_EQ(guard.preventing(), !c.allowed[i]) << "poll " << i;
            }
        }
        EXPECT_TRUE(sim::standby_allowed()) << "the end of the session allows standby";
        EXPECT_EQ(sim::sleepmode_calls(), c.calls);
    }
}

}  // namespace

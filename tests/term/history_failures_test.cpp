// The history file when writing it fails part way (a full storage, a failed
// flush or rename), with a command or at the end: the old file stays byte for
// byte, and no temporary file is left beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "sim.h"
#include "support/temp_root.h"
#include "term/session.h"
#include "term/system_call_seam.h"

namespace {

// The line with leading blanks and the byte 0xff, which is not valid UTF-8, make the comparisons
// strict: a save that trimmed or re-encoded the old lines would show up.
const std::string old_history = "old one\n  indented \xff\nold two\n";

struct Failure_Case {
    const char* name;
    Failing_Call call;
    int error;
    // For write() the count is 2, since the first write carries the command to the shell and the
    // second is the one to the history file. fsync() and rename() play no part in sending a
    // command, so their first call already belongs to the save.
    int with_command;  // the call of the write with a command: the command itself is a write
};

const Failure_Case failure_cases[] = {
    {"the storage is full", Failing_Call::write, ENOSPC, 2},
    {"the flush fails", Failing_Call::fsync, EIO, 1},
    {"the rename fails", Failing_Call::rename, EXDEV, 1},
};

TEST(History_File_Failures, TheOldFileStaysAsItWas) {
    for (const Failure_Case& c : failure_cases) {
        Session session;
        session.root().write("history/quenda.cmd", old_history);
        Term& term = session.start();
        plan_failure({c.call, c.error, false, c.with_command});
        term.send_command("new command\n");
        // Without this check a command that was never recorded would leave the file unchanged too,
        // and the test would pass for nothing.
        ASSERT_EQ(term.last_command(), "new command") << c.name;
        EXPECT_EQ(session.root().read("history/quenda.cmd"), old_history) << c.name;
        // names_in() also lists names that begin with a dot, so a temporary file left beside the
        // history would appear here.
        EXPECT_EQ(names_in(session.root().file("history")), std::vector<std::string>{"quenda.cmd"})
            << c.name;
        // Planned anew for the save at the end. No command goes to the shell there, so no count is
        // given.
        plan_failure({c.call, c.error});
        session.stop();
        // A planned failure must not reach into the next round, which begins by writing its own
        // old file.
        clear_failure();
        EXPECT_EQ(session.root().read("history/quenda.cmd"), old_history) << c.name;
        EXPECT_EQ(names_in(session.root().file("history")), std::vector<std::string>{"quenda.cmd"})
            << c.name;
    }
}

// The counterpart of the test above: with the same file and the same command but no failure, the
// content does change. So the unchanged file there is due to the failure and not to a save that
// never happens.
TEST(History_File_Failures, WithoutAFailureTheNewFileTakesItsPlace) {
    Session session;
    session.root().write("history/quenda.cmd", old_history);
    session.start().send_command("new command\n");
    session.stop();
    EXPECT_EQ(session.root().read("history/quenda.cmd"),
              "old one\n  indented \xff\nold two\nnew command\n");
    EXPECT_EQ(names_in(session.root().file("history")), std::vector<std::string>{"quenda.cmd"});
}

// The screen may fail to open between the two: the history was never read.
TEST(History_File_Failures, ATermWhoseShellNeverStartedLeavesTheFile) {
    Session session;
    session.root().write("history/quenda.cmd", old_history);
    const Term& term = session.open();
    // The terminal is open, only the shell was not started. The list in memory is still empty at
    // this point, and saving it at the stop would wipe the three old lines.
    ASSERT_GE(term.write_descriptor(), 0);
    session.stop();
    EXPECT_EQ(session.root().read("history/quenda.cmd"), old_history);
}

}  // namespace

namespace {

// Leaves what a kill during a write leaves, older than the session.
void plant_stale_temporary(const Session& session, const std::string& name) {
    session.root().write("history/" + name, "partial");
    timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    // Sets the access and the modification time to a moment in 2001. A failed ASSERT_EQ returns
    // from this helper only: the failure is recorded, but the calling test goes on.
    ASSERT_EQ(utimensat(AT_FDCWD, session.root().file("history/" + name).c_str(), times, 0), 0);
}

TEST(History_Leftovers, TheStartAndAFailedWriteRemoveThem) {
    Session session;
    session.root().write("history/quenda.cmd", old_history);
    plant_stale_temporary(session, ".quenda.cmd.Aa1111");
    Term& term = session.start();
    EXPECT_EQ(names_in(session.root().file("history")), std::vector<std::string>{"quenda.cmd"});

    // Planted after the start, which would have removed it like the first one. The failed save
    // then has two files to clear away: this one and its own.
    plant_stale_temporary(session, ".quenda.cmd.Bb2222");
    plan_failure({Failing_Call::rename, EXDEV});
    term.send_command("new command\n");
    // The save waits for this delay after a command; the planned rename failure has to stay in
    // force until it has passed.
    sim::advance(Term::history_delay_ms);
    clear_failure();
    EXPECT_EQ(names_in(session.root().file("history")), std::vector<std::string>{"quenda.cmd"});
    EXPECT_EQ(session.root().read("history/quenda.cmd"), old_history);
}

// This leftover has another prefix than the temporaries of the history file, so a clean-up that
// looked only for ".quenda.cmd." would miss it.
TEST(History_Leftovers, AnOwnerProbeAKillLeftIsRemovedAtTheStart) {
    Session session;
    session.root().write("history/quenda.cmd", old_history);
    plant_stale_temporary(session, ".quenda-owner.Dd4444");
    session.start();
    EXPECT_EQ(names_in(session.root().file("history")), std::vector<std::string>{"quenda.cmd"});
}

// A full storage: the screen and the log say so once, the commands stay, and
// the next save, once there is room, writes them all.
TEST(History_File_Failures, AFailedSaveIsSaidOnceAndTriedAgain) {
    Session session;
    session.root().write("history/quenda.cmd", old_history);
    Term& term = session.start();
    const size_t from = session.mark();
    // The command's own write is the first, so the second is the save that runs within the advance
    // below.
    plan_failure({Failing_Call::write, ENOSPC, false, 2});
    term.send_command("first\n");
    sim::advance(Term::history_delay_ms);
    plan_failure({Failing_Call::write, ENOSPC, false, 2});
    term.send_command("second\n");
    sim::advance(Term::history_delay_ms);
    clear_failure();
    const std::string said = "the command history can't be saved to '" + session.history_file() +
                             "': No space left on device";
    const std::string shown = session.output().substr(from);
    EXPECT_NE(shown.find("\nquenda: " + said), std::string::npos) << shown;
    // Equal first and last positions mean one occurrence. The check before it rules out that both
    // are npos.
    EXPECT_EQ(shown.find(said), shown.rfind(said)) << "said more than once: " << shown;
    const std::string warning = "WARN: Can't save command file '" + session.history_file() +
                                "': No space left on device, the commands are kept";
    EXPECT_NE(session.log().find(warning), std::string::npos) << session.log();
    EXPECT_EQ(session.root().read("history/quenda.cmd"), old_history);
    term.send_command("third\n");
    sim::advance(Term::history_delay_ms);
    // "first" and "second" failed to be saved but stayed in the list, so the save after "third"
    // writes them as well, in the order they were typed.
    EXPECT_EQ(session.root().read("history/quenda.cmd"), old_history + "first\nsecond\nthird\n");
}

TEST(History_Leftovers, AWriteThatWorksLeavesTheRest) {
    Session session;
    Term& term = session.start();
    // Planted after the start, so only the save could remove it, and a save that works does not
    // clear up.
    plant_stale_temporary(session, ".quenda.cmd.Cc3333");
    term.send_command("new command\n");
    sim::advance(Term::history_delay_ms);
    std::vector<std::string> names = names_in(session.root().file("history"));
    // Sorted so that the comparison does not depend on the order in which the folder is listed;
    // '.' comes before 'q'.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".quenda.cmd.Cc3333", "quenda.cmd"}));
}

}  // namespace

// The history file when writing it fails part way (a full storage, a failed
// flush or rename): the old file stays byte for byte, and no temporary file
// is left beside it.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "term/session.h"
#include "term/system_call_seam.h"

namespace {

const std::string old_history = "old one\n  indented \xff\nold two\n";

// readdir64: on 32-bit ARM under qemu, ext4's 64-bit directory offsets make
// plain readdir fail with EOVERFLOW, which would read as an empty folder.
std::vector<std::string> names_in(const std::string& directory) {
    std::vector<std::string> names;
    DIR* listing = opendir(directory.c_str());
    if (!listing) return names;
    while (const dirent64* entry = readdir64(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(listing);
    return names;
}

struct Failure_Case {
    const char* name;
    Failing_Call call;
    int error;
};

const Failure_Case failure_cases[] = {
    {"the storage is full", Failing_Call::write, ENOSPC},
    {"the flush fails", Failing_Call::fsync, EIO},
    {"the rename fails", Failing_Call::rename, EXDEV},
};

TEST(History_File_Failures, TheOldFileStaysAsItWas) {
    for (const Failure_Case& c : failure_cases) {
        Session session;
        session.root().write("history/quenda.cmd", old_history);
        Term& term = session.start();
        term.send_command("new command\n");
        ASSERT_EQ(term.last_command(), "new command") << c.name;
        plan_failure({c.call, c.error});
        session.stop();
        clear_failure();
        EXPECT_EQ(session.root().read("history/quenda.cmd"), old_history) << c.name;
        EXPECT_EQ(names_in(session.root().file("history")), std::vector<std::string>{"quenda.cmd"})
            << c.name;
    }
}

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
    ASSERT_GE(term.write_descriptor(), 0);
    session.stop();
    EXPECT_EQ(session.root().read("history/quenda.cmd"), old_history);
}

}  // namespace

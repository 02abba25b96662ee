// Starts of the shell that fail, in this process or in the child before the
// shell runs, on a pseudo-terminal and on pipes.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <vector>

#include "sim.h"
#include "support/fake_messenger.h"
#include "term/openpt_refusal.h"
#include "term/session.h"
#include "term/system_call_seam.h"

namespace {

// Logged when the terminal is refused, before the pipes are tried, so expected_log puts it ahead
// of the failure in each case on pipes.
const char* const pipes_line =
    "INFO: posix_openpt() failed due to permission issues, trying to use pipes\n";

struct Failure_Case {
    const char* name;
    int refusal;  // posix_openpt's errno: EACCES puts the shell on pipes, 0 on a terminal
    Planned_Failure failure;
    const char* logged;
};

void PrintTo(const Failure_Case& c, std::ostream* out) {
    *out << c.name;
}

std::string case_name(const ::testing::TestParamInfo<Failure_Case>& info) {
    return info.param.name;
}

// The count includes the descriptor opendir itself uses. That is the same in each call, so two
// counts can be compared directly.
int open_descriptors() {
    DIR* dir = opendir("/proc/self/fd");
    int count = 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') ++count;
    }
    closedir(dir);
    return count;
}

class Failure_Test : public ::testing::TestWithParam<Failure_Case> {
protected:
    void SetUp() override {
        // Gives the history a known content, so that a failed start which rewrites the file is
        // noticed.
        session.root().write("history/quenda.cmd", "old\n");
        openpt_refusal = GetParam().refusal;
        // Taken before the start, so expected_log covers exactly what the start adds.
        log_before = session.log();
    }

    void TearDown() override {
        // Runs also when an assertion has left the test early, so neither the plan nor the refusal
        // reaches the next case.
        clear_failure();
        openpt_refusal = 0;
    }

    // The plan holds for the start alone, and in the child it made.
    Term& start_failing() {
        plan_failure(GetParam().failure);
        Term& term = session.start();
        clear_failure();
        return term;
    }

    // With PipesFork this is the earlier log, the INFO line about the pipes, then the fork error.
    // With PtyFork the middle part is empty.
    std::string expected_log() const {
        return log_before + (GetParam().refusal == EACCES ? pipes_line : "") + GetParam().logged;
    }

    Session session;
    std::string log_before;
};

// Two empty subclasses let the same fixture serve two tests, each with a list of cases of its own.
class Parent_Failure : public Failure_Test {};
class Child_Failure : public Failure_Test {};

// These calls fail in the test's own process. In SecondPipe the trailing false and 2 let the first
// pipe succeed, so the start also has that pair to close again.
const Failure_Case parent_cases[] = {
    {"PtyFork",
     0,
     {Failing_Call::fork, EAGAIN},
     "ERROR: fork() failed: Resource temporarily unavailable\n"},
    {"PipesFork",
     EACCES,
     {Failing_Call::fork, EAGAIN},
     "ERROR: Can't fork: Resource temporarily unavailable\n"},
    {"FirstPipe",
     EACCES,
     {Failing_Call::pipe, EMFILE},
     "ERROR: Failed to create pipe set: Too many open files\n"},
    {"SecondPipe",
     EACCES,
     {Failing_Call::pipe, ENFILE, false, 2},
     "ERROR: Failed to create second pipe set: Too many open files in system\n"},
    {"GetStatusFlags",
     EACCES,
     {Failing_Call::get_status_flags, EBADF},
     "ERROR: Failed to unblock read end of pipe: Bad file descriptor\n"},
    {"SetStatusFlags",
     EACCES,
     {Failing_Call::set_status_flags, EINVAL},
     "ERROR: Failed to unblock read end of pipe: Invalid argument\n"},
};

TEST_P(Parent_Failure, ClosesAtOnceAndLeavesNothingOpen) {
    const int descriptors = open_descriptors();
    Term& term = start_failing();

    EXPECT_EQ(session.log(), expected_log());
    EXPECT_EQ(fake::sent(), std::vector<std::string>{"Close"});
    EXPECT_EQ(term.inside().read_fd, -1);
    EXPECT_EQ(term.inside().write_fd, -1);
    EXPECT_EQ(open_descriptors(), descriptors);
    EXPECT_FALSE(sim::timer_pending("quenda_timer"));
    EXPECT_TRUE(term.history().command_list().empty());

    term.history().save_command("not to be written");
    session.stop();
    EXPECT_EQ(session.root().read("history/quenda.cmd"), "old\n");
}

INSTANTIATE_TEST_SUITE_P(Start, Parent_Failure, ::testing::ValuesIn(parent_cases), case_name);

// The true in each plan moves the failure into the forked child. A trailing 3 lets two dup2 calls
// succeed first, so the report must still get through with standard input and output already
// replaced.
const Failure_Case child_cases[] = {
    {"PtySetsid",
     0,
     {Failing_Call::setsid, EPERM, true},
     "ERROR: setsid failed: Operation not permitted\n"},
    {"PtyControllingTerminal",
     0,
     {Failing_Call::set_controlling_terminal, EPERM, true},
     "ERROR: ioctl() with TIOCSCTTY failed: Operation not permitted\n"},
    {"PtyFirstDup2",
     0,
     {Failing_Call::dup2, EBUSY, true},
     "ERROR: dup2() failed: Device or resource busy\n"},
    {"PtyThirdDup2",
     0,
     {Failing_Call::dup2, EBADF, true, 3},
     "ERROR: dup2() failed: Bad file descriptor\n"},
    {"PipesProcessGroup",
     EACCES,
     {Failing_Call::setsid, EPERM, true},
     "ERROR: Failed to set process group: Operation not permitted\n"},
    {"PipesFirstDup2",
     EACCES,
     {Failing_Call::dup2, EBUSY, true},
     "ERROR: dup2() failed: Device or resource busy\n"},
    {"PipesThirdDup2",
     EACCES,
     {Failing_Call::dup2, EBADF, true, 3},
     "ERROR: dup2() failed: Bad file descriptor\n"},
};

TEST_P(Child_Failure, TheChildReportsAndTheParentLogsAndCloses) {
    const std::string notes = session.root().file("child-writes");
    record_child_writes(notes);
    const int descriptors = open_descriptors();
    Term& term = start_failing();
    const pid_t child = last_forked_child();
    ASSERT_GT(child, 0);
    record_child_writes("");

    EXPECT_EQ(session.log(), expected_log());
    const std::string logged = GetParam().logged;
    const std::string reason = logged.substr(std::string("ERROR: ").size());
    EXPECT_EQ(term.shell_failure() + "\n", reason);
    // Between fork and exec only the one write of a report made before the fork.
    EXPECT_EQ(child_write_sizes(notes), std::vector<size_t>{reason.size() - 1});
    EXPECT_EQ(fake::sent(), std::vector<std::string>{"Close"});
    // The parent has reaped the child, and keeps nothing of it open.
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), -1);
    EXPECT_EQ(term.inside().read_fd, -1);
    EXPECT_EQ(open_descriptors(), descriptors);
    EXPECT_EQ(session.output(), "");
    EXPECT_FALSE(sim::timer_pending("quenda_timer"));
    session.stop();
    EXPECT_EQ(session.root().read("history/quenda.cmd"), "old\n");
}

INSTANTIATE_TEST_SUITE_P(Start, Child_Failure, ::testing::ValuesIn(child_cases), case_name);

}  // namespace

// Output of exactly one read's size: the read after it finds nothing and
// the tick sends the bytes on at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "sim.h"
#include "support/fake_messenger.h"
#include "term/session.h"
#include "term/system_call_seam.h"

namespace {

// A "shell" that prints 1024 bytes once it reads a line, and then only sleeps.
const char* const printing_shell =
    "#!/bin/sh\n"
    "read go\n"
    "printf '%01024d' 0\n"
    "exec sleep 30\n";

TEST(Full_Read, ExactlyOneReadsWorthIsSentInOneText) {
    Session session;
    session.root().write("bin/print-1024", printing_shell);
    const std::string shell = session.root().file("bin/print-1024");
    ASSERT_EQ(chmod(shell.c_str(), 0755), 0);
    session.config().shell = shell;
    Term& term = session.start();

    ASSERT_TRUE(term.send("go\n", 3));
    ASSERT_TRUE(Session::wait_real(
        [&] { return find_child(getpid(), "sleep") > 0 && session.bytes_pending() == 1024; }));
    const size_t records = fake::sent().size();
    record_reads(term.inside().read_fd);
    session.tick();
    stop_recording_reads();

    EXPECT_EQ(recorded_reads(), (std::vector<Read_Result>{{1024, 0}, {-1, EAGAIN}}));
    ASSERT_EQ(fake::sent().size(), records + 1);
    EXPECT_EQ(fake::sent().back(), "New_Text " + std::string(1024, '0'));
    EXPECT_EQ(session.bytes_pending(), 0);
    EXPECT_TRUE(sim::timer_pending("quenda_timer"));
}

}  // namespace

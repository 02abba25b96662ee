// The queue of bytes the shell has not taken yet, against a pipe whose
// reader is not reading: what the pipe refuses waits, in order, within the
// bound, and only a real write error fails.
#include "term/write_queue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

// Hands back write's result and errno untouched, so a flush sees a full pipe as -1 with EAGAIN and
// a pipe without a reader as -1 with EPIPE.
ssize_t plain_write(int fd, const char* data, size_t count) {
    return write(fd, data, count);
}

class Write_Queue_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Both ends must be non-blocking: with nobody reading, a blocking write to the full pipe
        // would hang the test, and so would drain's last read from the empty one.
        ASSERT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        // The smallest pipe the system gives, so that it fills soon.
        pipe_size = fcntl(ends[1], F_SETPIPE_SZ, 4096);
        ASSERT_GT(pipe_size, 0);
    }
    void TearDown() override {
        // AWriteErrorFailsAndKeepsErrno closes the reading end itself and leaves -1 here, so that
        // no descriptor is closed twice.
        if (ends[0] >= 0) close(ends[0]);
        close(ends[1]);
    }

    std::string drain() {
        std::string read_back;
        char buffer[4096];
        ssize_t count;
        while ((count = read(ends[0], buffer, sizeof buffer)) > 0) read_back.append(buffer, count);
        return read_back;
    }

    int ends[2] = {-1, -1};
    int pipe_size = 0;
};

std::string numbered(int count) {
    std::string bytes;
    // Running numbers make a lost, repeated or misplaced piece show up in a comparison. The last
    // number may be cut: numbered(5) builds "0,1,2," and returns "0,1,2".
    for (int i = 0; bytes.size() < static_cast<size_t>(count); ++i)
        bytes += std::to_string(i) + ",";
    return bytes.substr(0, count);
}

TEST_F(Write_Queue_Test, WhatThePipeRefusesWaitsAndFollowsInOrder) {
    Write_Queue queue(64 * 1024);
    const std::string first = numbered(pipe_size + 1000);
    const std::string second = "and then this";
    queue.add(first.data(), first.size());
    ASSERT_TRUE(queue.flush(ends[1], plain_write));
    EXPECT_EQ(queue.waiting(), 1000u);
    queue.add(second.data(), second.size());
    // Nothing has been read since the first flush, so the pipe is still full and the 13 new bytes
    // queue up behind the 1000.
    ASSERT_TRUE(queue.flush(ends[1], plain_write));
    EXPECT_EQ(queue.waiting(), 1000u + second.size());

    std::string read_back = drain();
    ASSERT_TRUE(queue.flush(ends[1], plain_write));
    EXPECT_EQ(queue.waiting(), 0u);
    read_back += drain();
    EXPECT_EQ(read_back, first + second);
}

TEST_F(Write_Queue_Test, TheBoundCountsOnlyWhatWaits) {
    Write_Queue queue(100);
    const std::string filler(pipe_size, 'f');
    queue.add(filler.data(), filler.size());
    ASSERT_TRUE(queue.flush(ends[1], plain_write));
    EXPECT_TRUE(queue.fits(100));
    const std::string waiting(60, 'w');
    queue.add(waiting.data(), waiting.size());
    ASSERT_TRUE(queue.flush(ends[1], plain_write));
    // 60 bytes wait, so 40 more reach the bound of 100 exactly and 41 pass it.
    EXPECT_TRUE(queue.fits(40));
    EXPECT_FALSE(queue.fits(41));
    drain();
    ASSERT_TRUE(queue.flush(ends[1], plain_write));
    EXPECT_TRUE(queue.fits(100));
}

TEST_F(Write_Queue_Test, AWriteErrorFailsAndKeepsErrno) {
    Write_Queue queue(1024);
    close(ends[0]);
    ends[0] = -1;
    queue.add("x", 1);
    // Without this the write to a pipe with no reader would raise SIGPIPE and end the test program
    // before write could return EPIPE.
    signal(SIGPIPE, SIG_IGN);
    EXPECT_FALSE(queue.flush(ends[1], plain_write));
    EXPECT_EQ(errno, EPIPE);
    signal(SIGPIPE, SIG_DFL);
}

}  // namespace

// Replacing a private file in one step, and what a kill during it leaves: the
// old file or the new one, whole, and a temporary file that the next start
// removes when it is stale.
#include "config/private_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "support/temp_root.h"

namespace {

timespec now() {
    timespec time{};
    clock_gettime(CLOCK_REALTIME, &time);
    return time;
}

// Sets the file's time of last change, links included, seconds from now.
void age(const std::string& path, int seconds) {
    timespec times[2] = {now(), now()};
    times[0].tv_sec += seconds;
    times[1].tv_sec += seconds;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

enum class Kind { file, link, folder, fifo };

struct Leftover_Case {
    const char* name;  // in the folder of quenda.cmd
    Kind kind;
    int age_seconds;  // negative: before the moment the removal is given
    bool removed;
};

const Leftover_Case leftover_cases[] = {
    {".quenda.cmd.Ab3xZ9", Kind::file, -60, true},
    {".quenda.cmd.000000", Kind::file, -1, true},
    {".quenda.cmd.Ab3xZ8", Kind::file, 60, false},
    {".quenda.cmd.Ab3xZ", Kind::file, -60, false},
    {".quenda.cmd.Ab3xZ99", Kind::file, -60, false},
    {".quenda.cmd.Ab3x-9", Kind::file, -60, false},
    {"quenda.cmd.Ab3xZ7", Kind::file, -60, false},
    {".quenda.log.Ab3xZ9", Kind::file, -60, false},
    {".quenda.cmd.L1nk00", Kind::link, -60, false},
    {".quenda.cmd.F0lder", Kind::folder, -60, false},
    {".quenda.cmd.F1f000", Kind::fifo, -60, false},
};

TEST(Stale_Temporaries, OnlyOldTemporaryFilesOfTheHistoryGo) {
    Temp_Root root;
    const std::string folder = root.file("share");
    root.write("share/quenda.cmd", "kept\n");
    root.write("share/target", "pointed at\n");
    for (const Leftover_Case& c : leftover_cases) {
        const std::string path = folder + "/" + c.name;
        switch (c.kind) {
            case Kind::file:
                root.write(std::string("share/") + c.name, "partial");
                break;
            case Kind::link:
                ASSERT_EQ(symlink((folder + "/target").c_str(), path.c_str()), 0);
                break;
            case Kind::folder:
                ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
                break;
            case Kind::fifo:
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                break;
        }
        age(path, c.age_seconds);
    }

    remove_stale_temporaries(folder + "/quenda.cmd", now());

    for (const Leftover_Case& c : leftover_cases) {
        struct stat status;
        const bool there = lstat((folder + "/" + c.name).c_str(), &status) == 0;
        EXPECT_EQ(there, !c.removed) << c.name;
    }
    EXPECT_EQ(root.read("share/quenda.cmd"), "kept\n");
    EXPECT_EQ(root.read("share/target"), "pointed at\n");
}

// A version of the file: its number on every line, as long as a large history.
std::string version(int number) {
    std::string content;
    const std::string line = std::to_string(number) + " " + std::string(250, 'v') + "\n";
    for (int i = 0; i < 500; ++i) content += line;
    return content;
}

bool is_a_whole_version(const std::string& content) {
    const size_t space = content.find(' ');
    return space != std::string::npos && content == version(std::stoi(content.substr(0, space)));
}

// A process replaces the file again and again, each time with the next
// version, and is killed at a random moment, forty times over.
TEST(Replace_Private_File, AKillAtAnyMomentLeavesAWholeFileAndTheNextStartNoLeftover) {
    Temp_Root root;
    const std::string path = root.file("quenda.cmd");
    ASSERT_TRUE(replace_private_file(path, version(0)));
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> pause_us(0, 20000);
    int leftovers_seen = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (int next = 1;; ++next) replace_private_file(path, version(next));
        }
        usleep(static_cast<useconds_t>(pause_us(random)));
        const int signal = round % 2 == 0 ? SIGKILL : SIGTERM;
        ASSERT_EQ(kill(writer, signal), 0);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status));

        EXPECT_TRUE(is_a_whole_version(root.read("quenda.cmd"))) << "round " << round;
        const size_t names = names_in(root.path()).size();
        if (names > 1) ++leftovers_seen;
        remove_stale_temporaries(path, now());
        EXPECT_EQ(names_in(root.path()), std::vector<std::string>{"quenda.cmd"})
            << "round " << round;
    }
    // Not a claim about the code: whether the kills met any write at all.
    EXPECT_GT(leftovers_seen, 0) << "no kill came during a write: nothing was tested";
}

}  // namespace

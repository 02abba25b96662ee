/*
 * Checks Utils::prepare_file_creation, which makes a path absolute, resolves its dots and doubled
 * slashes, creates the missing directories above the last name and returns the resulting path. The
 * last name itself is not created. An empty result means failure, or that no name was left after
 * normalising. Most tests work below a Temp_Root and compare both the returned path and what then
 * exists on disk; Working_Directory moves the process for the relative ones.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/utils.h"
#include "support/temp_root.h"

namespace {

bool is_directory(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// lstat doesn't follow links, so even a link that leads nowhere counts as existing.
bool exists(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

// Changes the working directory for one test and goes back afterwards.
class Working_Directory {
public:
    explicit Working_Directory(const std::string& path)
        : previous(std::filesystem::current_path()) {
        // An EXPECT, because a fatal ASSERT returns from its function and can't be used in a
        // constructor.
        EXPECT_EQ(chdir(path.c_str()), 0) << path;
    }
    ~Working_Directory() { EXPECT_EQ(chdir(previous.c_str()), 0); }

private:
    std::string previous;
};

// All the paths here are relative to the temporary directory. Names in created must be directories
// afterwards; names in not_created must not exist in any form.
struct Path_Case {
    std::string path;  // below the temporary directory
    std::string result;
    std::vector<std::string> created;
    std::vector<std::string> not_created;
};

TEST(Utils_Prepare_File_Creation, NormalisesAndCreatesTheDirectoriesAbove) {
    // In "/a/./b//../c/f.txt" the ".." cancels b, so /a and /a/c are made but /a/b is not: the
    // path is resolved as text before any directory is created. In "//x///y/" the trailing slash
    // is dropped, and y counts as the file name, so it isn't created.
    const Path_Case cases[] = {
        {"/mnt/ext1/system/share/quenda/quenda.log",
         "/mnt/ext1/system/share/quenda/quenda.log",
         {"/mnt", "/mnt/ext1", "/mnt/ext1/system", "/mnt/ext1/system/share",
          "/mnt/ext1/system/share/quenda"},
         {"/mnt/ext1/system/share/quenda/quenda.log"}},
        {"/a/./b//../c/f.txt", "/a/c/f.txt", {"/a", "/a/c"}, {"/a/b", "/a/c/f.txt"}},
        {"//x///y/", "/x/y", {"/x"}, {"/x/y"}},
        {"/p/q/../../r/s", "/r/s", {"/r"}, {"/p", "/q"}},
    };
    for (const auto& c : cases) {
        Temp_Root base;
        EXPECT_EQ(Utils::prepare_file_creation(base.path() + c.path),
                  c.result.empty() ? "" : base.path() + c.result)
            << c.path;
        for (const auto& dir : c.created) EXPECT_TRUE(is_directory(base.path() + dir)) << dir;
        for (const auto& name : c.not_created) EXPECT_FALSE(exists(base.path() + name)) << name;
    }
}

TEST(Utils_Prepare_File_Creation, ParentsAboveTheRootStayAtTheRoot) {
    struct Case {
        std::string path;
        std::string result;
    };
    // These run against the real root, and none leaves a directory to create. "/../../tmp/../x"
    // shrinks to "/x", whose parent is the root. In "/a/../.." the first ".." removes a and the
    // second stays at the root, so no file name is left and the result is empty.
    const Case cases[] = {
        {"/../x", "/x"}, {"/../../tmp/../x", "/x"}, {"/.././x", "/x"}, {"/", ""}, {"/..", ""},
        {"/./", ""},     {"/a/../..", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::prepare_file_creation(c.path), c.result) << c.path;
}

TEST(Utils_Prepare_File_Creation, RelativePathsStartAtTheWorkingDirectory) {
    Temp_Root base;
    // Declared after base and so destroyed before it: the process leaves the directory before base
    // goes away.
    Working_Directory inside(base.path());
    EXPECT_EQ(Utils::prepare_file_creation("logs/x.log"), base.path() + "/logs/x.log");
    EXPECT_TRUE(is_directory(base.path() + "/logs"));
    EXPECT_EQ(Utils::prepare_file_creation("plain.log"), base.path() + "/plain.log");
    // An empty path adds nothing to the working directory, so the result is that directory and not
    // the empty string that stands for failure.
    EXPECT_EQ(Utils::prepare_file_creation(""), base.path());
}

TEST(Utils_Prepare_File_Creation, WorkingDirectoryLongerThanTheFirstBuffer) {
    Temp_Root base;
    std::string deep = base.path();
    // Each round adds 201 characters, so the path ends up between 3001 and 3201 long: below
    // Linux's limit of 4096 for a path, with names below the usual 255.
    while (deep.size() <= 3000) {
        deep += "/" + std::string(200, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0700), 0) << deep;
    }
    Working_Directory inside(deep);
    EXPECT_EQ(Utils::prepare_file_creation("sub/f"), deep + "/sub/f");
    EXPECT_TRUE(is_directory(deep + "/sub"));
}

TEST(Utils_Prepare_File_Creation, UnreadableWorkingDirectoryFails) {
    Temp_Root base;
    const std::string gone = base.file("gone");
    ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
    Working_Directory inside(gone);
    // The process now stands in a removed directory, so asking for the working directory fails.
    // The relative path can't be resolved, while the absolute one below doesn't need it.
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    EXPECT_EQ(Utils::prepare_file_creation("sub/f"), "");
    EXPECT_EQ(Utils::prepare_file_creation(base.file("abs/f")), base.file("abs/f"));
}

TEST(Utils_Prepare_File_Creation, PlainFileInThePathFailsOneLevelBelow) {
    Temp_Root base;
    base.write("plain", "not a directory");
    // mkdir on the plain file answers EEXIST, which counts as success.
    EXPECT_EQ(Utils::prepare_file_creation(base.file("plain/f")), base.file("plain/f"));
    // Here mkdir would have to work inside the plain file, which is an error other than EEXIST. A
    // non-empty result therefore doesn't promise that the file can be opened.
    EXPECT_EQ(Utils::prepare_file_creation(base.file("plain/sub/f")), "");
}

TEST(Utils_Prepare_File_Creation, DirectoriesMadeBeforeAFailureRemain) {
    Temp_Root base;
    // Longer than the usual limit of 255 bytes for one name, so mkdir fails on the second level
    // after fresh has been made; nothing is rolled back.
    const std::string too_long(300, 'n');
    EXPECT_EQ(Utils::prepare_file_creation(base.file("fresh/" + too_long + "/f")), "");
    EXPECT_TRUE(is_directory(base.file("fresh")));
}

TEST(Utils_Prepare_File_Creation, DirectoryWithoutWritePermissionFails) {
    if (geteuid() == 0) GTEST_SKIP() << "root may create directories anywhere";
    Temp_Root base;
    const std::string locked = base.file("locked");
    // 0500 allows listing and entering the directory but not adding to it.
    ASSERT_EQ(mkdir(locked.c_str(), 0500), 0);
    EXPECT_EQ(Utils::prepare_file_creation(locked + "/sub/f"), "");
    EXPECT_FALSE(exists(locked + "/sub"));
}

}  // namespace

namespace {

// Another user must not be able to plant a link among the application's files.
TEST(Utils_Prepare_File_Creation, CreatedDirectoriesArePrivateWhateverTheMask) {
    // Under mask 0700, mkdir with mode 0700 yields 0000, and an ordinary user couldn't create
    // quenda inside share. The mode must therefore be set on each new directory before the next
    // level is made.
    for (const mode_t mask : {0000, 0022, 0077, 0700}) {
        Temp_Root base;
        const mode_t previous = umask(mask);
        const std::string result = Utils::prepare_file_creation(base.file("share/quenda/f"));
        // Restored before the checks, so a failing ASSERT can't leave the mask behind for other
        // tests.
        umask(previous);
        EXPECT_EQ(result, base.file("share/quenda/f"));
        for (const char* directory : {"share", "share/quenda"}) {
            struct stat status {};
            ASSERT_EQ(stat(base.file(directory).c_str(), &status), 0) << directory;
            EXPECT_EQ(status.st_mode & 07777, 0700u) << directory << " under mask " << mask;
        }
    }
}

TEST(Utils_Prepare_File_Creation, ExistingDirectoriesKeepTheirMode) {
    Temp_Root base;
    ASSERT_EQ(mkdir(base.file("shared").c_str(), 0755), 0);
    // mkdir's mode is cut by the process mask; chmod sets exactly 0755.
    ASSERT_EQ(chmod(base.file("shared").c_str(), 0755), 0);
    EXPECT_EQ(Utils::prepare_file_creation(base.file("shared/f")), base.file("shared/f"));
    struct stat status {};
    ASSERT_EQ(stat(base.file("shared").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0755u);
}

}  // namespace

// The font size and orientation chosen while running come back at the next
// start, unless the configuration has changed them since; a state file that
// is broken or not the application's own is ignored with a warning.
#include "config/kept_settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "config/config.h"
#include "config/logger.h"
#include "sim.h"
#include "support/temp_root.h"

namespace {

// Relative to the temporary root, as root.read() and root.write() take it. System calls and the
// texts of warnings need the full path from root.file().
const char* const state_path = "system/share/quenda/quenda.state";
const char* const log_path = "system/share/quenda/quenda.log";

// Several calls of run() in one test share the root, and so the state file: that file is what
// carries a choice from one start to the next.
class Kept_Settings_Test : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }

    // One start: the settings as the components would get them, changed by
    // the user while it runs, then the end of the run.
    struct Run {
        // Both values are those at the start, before the changes passed to run() are made.
        int font_size;
        int orientation;
    };
    // A size of 0 and an orientation of -1 mean no change; 0 can't mark that for the orientation,
    // as it is a valid one. For example run("font_size: 20\n", 31, 1) returns 20 and 0 at a first
    // start and leaves 31 and 1 for the next.
    Run run(const std::string& config_text, int new_font_size = 0, int new_orientation = -1) {
        root.write_config("font_name: sim:mono\n" + config_text);
        Logger logger;
        Config config(logger);
        // The constructor puts the kept values into config, so config is read only after this
        // line.
        Kept_Settings settings(config);
        const Run started{config.font_size, config.orientation};
        if (new_font_size > 0) settings.font_size_changed(new_font_size);
        if (new_orientation >= 0) settings.orientation_changed(new_orientation);
        // The clock is not advanced here, so the write delay has not passed: a change gets to the
        // file when settings is destroyed on return. It goes before config and logger, being
        // declared after them.
        return started;
    }
    std::string log() const { return root.read(log_path); }

    Temp_Root root;
};

TEST_F(Kept_Settings_Test, WhatTheUserChoseIsThereAtTheNextStart) {
    const Run first = run("font_size: 20\n", 31, 1);
    EXPECT_EQ(first.font_size, 20);
    EXPECT_EQ(first.orientation, 0);
    const Run second = run("font_size: 20\n");
    EXPECT_EQ(second.font_size, 31);
    EXPECT_EQ(second.orientation, 1);
    // The second run changed nothing. This third start shows that such a run does not drop the
    // kept values or put the configuration's 20 in their place.
    const Run third = run("font_size: 20\n");
    EXPECT_EQ(third.font_size, 31) << "a run without changes keeps what was kept";
    EXPECT_EQ(third.orientation, 1);
    EXPECT_EQ(log().find("WARN: "), std::string::npos) << log();
}

// Each setting is kept with the value the configuration had at the time, and the two are compared
// one by one. The first run keeps 31 against 20 and 2 against 0. At the second start 26 differs
// from 20, so 26 wins, while orientation 0 is still 0, so the kept 2 stays.
TEST_F(Kept_Settings_Test, AValueTheConfigurationChangedSinceWins) {
    run("font_size: 20\norientation: 0\n", 31, 2);
    const Run edited = run("font_size: 26\norientation: 0\n");
    EXPECT_EQ(edited.font_size, 26) << "the configuration changed the font size";
    EXPECT_EQ(edited.orientation, 2) << "it did not change the orientation";
    const Run after = run("font_size: 26\norientation: 0\n");
    EXPECT_EQ(after.font_size, 26) << "the edited configuration's value is remembered";
    EXPECT_EQ(after.orientation, 2);
    // Back to what it said before the edit, the configuration has still changed.
    EXPECT_EQ(run("font_size: 20\norientation: 0\n").font_size, 20);
}

TEST_F(Kept_Settings_Test, TheConfigurationFileIsNeverWritten) {
    // Has the font_name line that run() puts in front, as the whole file is compared.
    const std::string config_text = "font_name: sim:mono\nfont_size: 20\n";
    run("font_size: 20\n", 40, 3);
    EXPECT_EQ(root.read("system/config/quenda.cfg"), config_text);
    EXPECT_NE(root.read(state_path), "");
}

TEST_F(Kept_Settings_Test, AChangeIsWrittenAMomentLaterOnceForARunOfSteps) {
    root.write_config("font_name: sim:mono\n");
    Logger logger;
    Config config(logger);
    Kept_Settings settings(config);
    // The clock stands still during the loop, so all six sizes fall within one delay and only the
    // last, 30, is to be written.
    for (int size = 25; size <= 30; ++size) settings.font_size_changed(size);
    // Stops 10 ms short of the delay; the 20 ms further down end 10 ms past it.
    sim::advance(Kept_Settings::write_delay_ms - 10);
    EXPECT_EQ(root.read(state_path), "") << "written before the steps were over";
    sim::advance(20);
    const std::string written = root.read(state_path);
    // The newline in front ties the match to the start of a line. Without it "config_font_size:
    // 30" would match too.
    EXPECT_NE(written.find("\nfont_size: 30\n"), std::string::npos) << written;
    struct stat status {};
    ASSERT_EQ(stat(root.file(state_path).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(Kept_Settings_Test, ABrokenFileIsIgnoredWithAWarning) {
    // The bad_line member counts from 1 and is the first line refused: in the second row the third
    // line lacks its colon, in the fourth the second line repeats a keyword.
    const struct {
        const char* content;
        int bad_line;
    } cases[] = {
        {"font_size: 300\nconfig_font_size: 24\n", 1},
        {"font_size: 30\nconfig_font_size: 24\norientation 1\n", 3},
        {"font_size: thirty\nconfig_font_size: 24\n", 1},
        {"font_size: 30\nfont_size: 31\nconfig_font_size: 24\n", 2},
        {"colour: 3\n", 1},
        {"config_orientation: -1\n", 1},
        {"\x7f\x45\x4c\x46\x01\x01\x01\n\xff\xfe", 1},
    };
    for (const auto& broken : cases) {
        // Written anew for each row, so that nothing the run before it saved can count.
        root.write(state_path, broken.content);
        const Run started = run("");
        // One bad line discards the good ones as well: the second row has a valid size of 30 kept
        // against 24, yet the start gets 24, the value of a configuration that names no size.
        EXPECT_EQ(started.font_size, 24) << broken.content;
        EXPECT_EQ(started.orientation, 0) << broken.content;
        EXPECT_NE(
            log().find("WARN: Line " + std::to_string(broken.bad_line) + " of settings file '" +
                       root.file(state_path) + "' is invalid, the file is ignored"),
            std::string::npos)
            << log();
    }
}

TEST_F(Kept_Settings_Test, AFileThatIsNotTheApplicationsOwnIsIgnoredAndLeftAlone) {
    const std::string kept = "font_size: 40\nconfig_font_size: 24\n";
    root.write("elsewhere", kept);
    const std::string path = root.file(state_path);
    // The symlink call needs the directory to exist, and this write provides it.
    root.write("system/share/quenda/.keep", "");
    ASSERT_EQ(symlink(root.file("elsewhere").c_str(), path.c_str()), 0);
    // The run also changes the size to 30, so both the read at the start and the save at the end
    // meet the link.
    EXPECT_EQ(run("", 30).font_size, 24) << "read through a link";
    EXPECT_NE(log().find("WARN: Settings file '" + path + "' isn't a regular file of this user"),
              std::string::npos)
        << log();
    EXPECT_EQ(root.read("elsewhere"), kept) << "written through a link";

    // Removes the link and not its target, so that the next write makes a regular file at this
    // path.
    unlink(path.c_str());
    // Only root can give a file to another user; for others the test ends here, with the link
    // checked.
    if (geteuid() != 0) return;
    root.write(state_path, kept);
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    EXPECT_EQ(run("", 30).font_size, 24) << "read a file of another user";
    EXPECT_EQ(root.read(state_path), kept) << "wrote over a file of another user";
}

TEST_F(Kept_Settings_Test, AKeptSizeTheFontCannotTakeIsLeft) {
    // The size was kept against 24, which is also the configuration's value now, so the font is
    // the one reason left to refuse 40.
    root.write(state_path, "font_size: 40\nconfig_font_size: 24\n");
    root.write_config("font_name: sim:mono\n");
    Logger logger;
    Config config(logger);
    // Set between the two constructors: Config has read a usable font, and Kept_Settings finds one
    // that can't be used.
    config.font_name = "no such font";
    Kept_Settings settings(config);
    EXPECT_EQ(config.font_size, 24);
}

// A temporary of the settings, and a probe of whose new files are.
TEST_F(Kept_Settings_Test, TemporaryFilesAKilledRunLeftAreRemovedAtTheStart) {
    for (const char* leftover :
         {"system/share/quenda/.quenda.state.Aa1111", "system/share/quenda/.quenda-owner.Bb2222"}) {
        root.write(leftover, "font_size: 4");
        // The file was written just now, so both its times are set far back to make it look like
        // one from a run long over.
        timespec long_ago[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, root.file(leftover).c_str(), long_ago, 0), 0);
        run("");
        struct stat status {};
        // A failing lstat means that the name is gone; stat would also fail for a link whose
        // target is missing.
        EXPECT_NE(lstat(root.file(leftover).c_str(), &status), 0) << leftover << " is still there";
    }
}

// A full storage (the file size limit stands for one, in a child, as it holds
// for the whole process): said once, kept, and saved with the next change.
TEST(Kept_Settings, AFailedSaveIsSaidOnceAndTriedAgain) {
    // The body runs in a child process, whose exit code is all the parent sees, so results are
    // gathered in said and saved. With SIGXFSZ ignored, a write past the limit fails with an error
    // instead of ending the process. The size change fails and opens the message; the orientation
    // change fails silently. The limit is lifted before the inner block ends, so destroying
    // settings saves both. Equal results of find and rfind prove that the warning is there once.
    EXPECT_EXIT(
        {
            sim::reset();
            signal(SIGXFSZ, SIG_IGN);
            Temp_Root root;
            root.write_config("font_name: sim:mono\n");
            root.write("system/share/quenda/.keep", "");
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit room = limit;
            // The log's one warning fits, the settings file does not.
            limit.rlim_cur = 200;
            bool said = false;
            {
                Logger logger;
                Config config(logger);
                Kept_Settings settings(config);
                setrlimit(RLIMIT_FSIZE, &limit);
                settings.font_size_changed(30);
                sim::advance(Kept_Settings::write_delay_ms);
                said = sim::message_open() &&
                       sim::message_title() == "The settings can't be saved" &&
                       sim::message_text().find(": File too large. It is tried again") !=
                           std::string::npos;
                sim::message_close();
                settings.orientation_changed(2);
                sim::advance(Kept_Settings::write_delay_ms);
                said = said && !sim::message_open();
                setrlimit(RLIMIT_FSIZE, &room);
            }
            const std::string log = root.read(log_path);
            const std::string warning = "WARN: Can't save settings file '" + root.file(state_path) +
                                        "': File too large, the settings are kept";
            said = said && log.find(warning) != std::string::npos &&
                   log.find(warning) == log.rfind(warning);
            const std::string kept = root.read(state_path);
            const bool saved = kept.find("font_size: 30\n") != std::string::npos &&
                               kept.find("orientation: 2\n") != std::string::npos;
            _exit(said && saved ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Readers run the application as a user of its own, who cannot read a file
// of mode 000 (root can: the test becomes another user in a child).
TEST(Kept_Settings, AFileThatCannotBeReadIsNeverOverwritten) {
    // The user is changed before the root is made, so that the directory belongs to the new user;
    // exit code 2 tells that this failed. The inner block ends with a change to 30 pending, which
    // would be saved then if the unreadable file did not forbid it. Mode 0600 is restored only so
    // that the test itself can read the file and compare it.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
            sim::reset();
            Temp_Root root;
            const std::string kept = "font_size: 40\nconfig_font_size: 24\n";
            root.write(state_path, kept);
            chmod(root.file(state_path).c_str(), 0);
            root.write_config("font_name: sim:mono\n");
            {
                Logger logger;
                Config config(logger);
                Kept_Settings settings(config);
                settings.font_size_changed(30);
            }
            chmod(root.file(state_path).c_str(), 0600);
            const bool untouched = root.read(state_path) == kept;
            const bool said =
                root.read(log_path).find("WARN: Settings file '" + root.file(state_path) +
                                         "' can't be read: Permission denied, it "
                                         "is left as it is\n") != std::string::npos;
            _exit(untouched && said ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

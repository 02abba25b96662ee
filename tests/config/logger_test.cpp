/*
 * Checks the log from its stream buffer up to the file on disk. Text written to a Logger passes
 * through a LogBuffer; before a file is attached it is held, and a successful set_file writes it
 * at the top of that file. The tests follow a line along this path: level prefixes, escaping, the
 * length limit, the limit on lines of one kind, and storage that refuses a write. The rest is
 * about which paths set_file takes, and what it must leave alone when it refuses one. Tests that
 * lower the process-wide file size limit do so in a child process.
 */
#include "config/logger.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sim.h"
#include "support/temp_root.h"

namespace {

namespace fs = std::filesystem;

// Reaches the protected overflow so it can be called with any value.
class Open_Log_Buffer : public LogBuffer {
public:
    using LogBuffer::LogBuffer;
    using LogBuffer::overflow;
};

// Gives 0 if the file can't be examined, which no expected mode here equals. It follows links, and
// the mask includes the set-user-ID, set-group-ID and sticky bits.
unsigned mode_of(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

// Meant for directories: fs::is_empty is also true for a regular file of size 0, and throws if the
// path does not exist.
bool is_empty_directory(const std::string& path) {
    return fs::is_empty(path);
}

TEST(Log_Buffer, EndOfFileFailsAndPassesNothingOn) {
    std::stringbuf target;
    Open_Log_Buffer buffer(&target);
    // Returning eof is how overflow reports failure to the stream. The value is no character, so
    // the target must not get it.
    EXPECT_EQ(buffer.overflow(std::char_traits<char>::eof()), std::char_traits<char>::eof());
    EXPECT_EQ(target.str(), "");
}

TEST(Log_Buffer, EveryCharacterGoesThroughOverflowToTheTarget) {
    std::stringbuf target;
    Open_Log_Buffer buffer(&target);
    EXPECT_EQ(buffer.overflow('a'), 'a');
    // The conversion goes through unsigned char, so this is 233. A plain conversion of a signed
    // char would give -23, and for the byte 0xff it would give -1, the usual value of eof.
    const int high_byte = std::char_traits<char>::to_int_type('\xe9');
    EXPECT_EQ(buffer.overflow(high_byte), high_byte);
    // No put area: sputc lands in the target at once.
    EXPECT_EQ(buffer.sputc('z'), 'z');
    // The hex escape ends before z, which is not a hex digit, so the string has three characters.
    EXPECT_EQ(target.str(), "a\xe9z");
}

TEST(Log_Buffer, WithoutTargetCharactersAreDropped) {
    Open_Log_Buffer buffer(nullptr);
    // The character is returned as if written: eof here would make the stream set its bad bit and
    // ignore what follows.
    EXPECT_EQ(buffer.overflow('q'), 'q');
    std::ostream out(&buffer);
    // The endl also flushes, so the buffer's sync has to succeed without a target too.
    out << "dropped" << std::endl;
    EXPECT_TRUE(out.good());
}

TEST(Log_Buffer, SwitchStreamLeavesThePreviousTargetAlone) {
    std::stringbuf first;
    std::stringbuf second;
    Open_Log_Buffer buffer(&first);
    std::ostream out(&buffer);
    out << "one";
    // The stream keeps the same buffer and does not notice the switch; "one" is neither moved nor
    // repeated.
    buffer.switch_stream(&second);
    out << "two";
    EXPECT_EQ(first.str(), "one");
    EXPECT_EQ(second.str(), "two");
}

TEST(Logger, LevelOperationsWriteTheirPrefixes) {
    Temp_Root root;
    Logger logger;
    ASSERT_TRUE(logger.set_file(root.file("log")));
    logger.info() << "an info" << std::endl;
    logger.warn() << "a warning about '"
                  << "font_size"
                  << "' on line " << 12 << std::endl;
    logger.error() << "Can't do it: "
                   << "No such file" << std::endl;
    // Without a level operation the text gets no prefix, and numbers and characters are formatted
    // as on any ostream.
    logger << "transcript without prefix\n";
    logger << -5 << ' ' << 'c' << std::endl;
    EXPECT_EQ(root.read("log"),
              "INFO: an info\n"
              "WARN: a warning about 'font_size' on line 12\n"
              "ERROR: Can't do it: No such file\n"
              "transcript without prefix\n"
              "-5 c\n");
}

TEST(Logger, HeldLinesStandAtTheTopOfTheFileInOrder) {
    Temp_Root root;
    Logger logger;
    logger.warn() << "first" << std::endl;
    logger.info() << "second" << std::endl;
    // Lines are accepted before there is a file, and has_file() stays false while they are only
    // held.
    EXPECT_FALSE(logger.has_file());
    ASSERT_TRUE(logger.set_file(root.file("share/quenda.log")));
    EXPECT_TRUE(logger.has_file());
    logger.error() << "third" << std::endl;
    EXPECT_EQ(root.read("share/quenda.log"), "WARN: first\nINFO: second\nERROR: third\n");
}

TEST(Logger, CharactersReachTheFileWithoutAFlush) {
    Temp_Root root;
    Logger logger;
    ASSERT_TRUE(logger.set_file(root.file("log")));
    logger << "no newline yet";
    // The file is read through a separate open while the logger still has it, so the text must
    // have left the process's own buffers without a newline or flush.
    EXPECT_EQ(root.read("log"), "no newline yet");
}

TEST(Logger, RefusedPathsCreateNothingAndKeepHolding) {
    Temp_Root root;
    Logger logger;
    logger.warn() << "held" << std::endl;
    // The paths are empty or end in a slash, so they name no file. They must be refused before any
    // parent directory is made: "a/b/" may not leave "a" behind.
    const std::string refused[] = {"", root.file("dir/"), "/", root.file("a/b/")};
    for (const auto& path : refused) {
        EXPECT_FALSE(logger.set_file(path)) << "'" << path << "'";
        EXPECT_FALSE(logger.has_file());
    }
    // Has to come before the successful set_file below, which creates a file in this directory.
    EXPECT_TRUE(is_empty_directory(root.path()));

    ASSERT_TRUE(logger.set_file(root.file("log")));
    // The held line outlives four refusals and is written once.
    EXPECT_EQ(root.read("log"), "WARN: held\n");
}

TEST(Logger, UnopenablePathsFailAndKeepHolding) {
    Temp_Root root;
    root.write("plain", "x");
    ASSERT_EQ(mkdir(root.file("directory").c_str(), 0700), 0);
    Logger logger;
    logger.info() << "held" << std::endl;
    // Three ways to fail: a directory can't be created below a regular file, a regular file can't
    // serve as the parent, and a directory can't be opened as the log.
    EXPECT_FALSE(logger.set_file(root.file("plain/sub/log")));
    EXPECT_FALSE(logger.set_file(root.file("plain/log")));
    EXPECT_FALSE(logger.set_file(root.file("directory")));
    EXPECT_FALSE(logger.has_file());

    ASSERT_TRUE(logger.set_file(root.file("log")));
    EXPECT_EQ(root.read("log"), "INFO: held\n");
}

TEST(Logger, NothingIsCreatedWhenNoFileIsAttached) {
    Temp_Root root;
    {
        // The block destroys the logger before the check, so the destructor may not create a file
        // for the held line either.
        Logger logger;
        logger.error() << "lost" << std::endl;
    }
    EXPECT_TRUE(is_empty_directory(root.path()));
}

TEST(Logger, MissingParentDirectoriesAreCreated) {
    Temp_Root root;
    Logger logger;
    ASSERT_TRUE(logger.set_file(root.file("system/share/quenda/quenda.log")));
    logger.info() << "here" << std::endl;
    EXPECT_EQ(root.read("system/share/quenda/quenda.log"), "INFO: here\n");
}

TEST(Logger, RelativePathsAreAttachedToo) {
    Temp_Root root;
    const std::string previous = fs::current_path();
    // The working directory belongs to the whole process. It is put back before root is destroyed
    // and before other tests run.
    fs::current_path(root.path());
    {
        Logger logger;
        // The directory "logs" does not exist yet, so creating the parents has to cope with the
        // ".." after it. EXPECT and not ASSERT, as an ASSERT would return and skip the reset of
        // the working directory.
        EXPECT_TRUE(logger.set_file("logs/../logs/run.log"));
        logger.info() << "relative" << std::endl;
    }
    fs::current_path(previous);
    EXPECT_EQ(root.read("logs/run.log"), "INFO: relative\n");
}

TEST(Logger, AnExistingFileIsEmptied) {
    Temp_Root root;
    root.write("log", "the previous run\nwith two lines\n");
    Logger logger;
    ASSERT_TRUE(logger.set_file(root.file("log")));
    // The old content goes when the file is attached, not when the first line is written.
    EXPECT_EQ(root.read("log"), "");
    logger.warn() << "fresh" << std::endl;
    EXPECT_EQ(root.read("log"), "WARN: fresh\n");
}

TEST(Logger, ASecondFileStartsEmptyAndTheFirstKeepsItsContent) {
    Temp_Root root;
    Logger logger;
    logger.info() << "held" << std::endl;
    ASSERT_TRUE(logger.set_file(root.file("first.log")));
    logger.info() << "to the first" << std::endl;
    // Held lines are handed over once: "held" went to the first file and is not repeated in the
    // second.
    ASSERT_TRUE(logger.set_file(root.file("second.log")));
    logger.info() << "to the second" << std::endl;
    EXPECT_EQ(root.read("first.log"), "INFO: held\nINFO: to the first\n");
    EXPECT_EQ(root.read("second.log"), "INFO: to the second\n");
}

TEST(Logger, AFailedSecondFileKeepsWritingToTheFirst) {
    Temp_Root root;
    Logger logger;
    ASSERT_TRUE(logger.set_file(root.file("first.log")));
    // The new path must be refused before the current file is let go, or the next line would have
    // nowhere to go.
    EXPECT_FALSE(logger.set_file(root.file("elsewhere/")));
    logger.info() << "still here" << std::endl;
    EXPECT_EQ(root.read("first.log"), "INFO: still here\n");
}

TEST(Logger, OneWarningIsExactlyOneLine) {
    Temp_Root root;
    Logger logger;
    ASSERT_TRUE(logger.set_file(root.file("log")));
    // The pieces arrive as separate insertions, numbers among them; the prefix is written once, in
    // front of the first.
    logger.warn() << "Value for keyword '"
                  << "max_lines"
                  << "' in configuration file isn't in "
                  << "the range [" << 20 << ", " << 2147483647 << "]" << std::endl;
    EXPECT_EQ(root.read("log"),
              "WARN: Value for keyword 'max_lines' in configuration file isn't in the range [20, "
              "2147483647]\n");
}

TEST(Logger, TheLogFileIsPrivateToItsOwner) {
    Temp_Root root;
    // With the mask at 0 nothing is taken from a requested mode, so the 0600 found below must come
    // from the logger itself.
    const mode_t previous_mask = umask(0);
    root.write("existing.log", "old");
    ASSERT_EQ(chmod(root.file("existing.log").c_str(), 0666), 0);
    Logger logger;
    EXPECT_TRUE(logger.set_file(root.file("new.log")));
    EXPECT_EQ(mode_of(root.file("new.log")), 0600u);
    // Opening an existing file does not change its mode, so the logger has to narrow 0666 to 0600
    // explicitly.
    EXPECT_TRUE(logger.set_file(root.file("existing.log")));
    EXPECT_EQ(mode_of(root.file("existing.log")), 0600u);
    umask(previous_mask);
}

TEST(Logger, OnlyTheFirstLinesOfAKindAreWrittenAndTheRestCounted) {
    Temp_Root root;
    Logger logger;
    ASSERT_TRUE(logger.set_file(root.file("log")));
    for (int line = 1; line <= 25; ++line) {
        logger.warn() << "Line " << line << " of configuration file is invalid" << std::endl;
        logger.warn() << "Unsupported keyword 'k" << line << "' found" << std::endl;
    }
    // A new kind is still written after two others have reached their limit.
    logger.info() << "another kind" << std::endl;
    // Writes one summary for each kind with lines left out. It is called before the recording, so
    // the counts stand above it.
    logger.report_left_out();
    logger << "the recording\n";
    const std::string log = root.read("log");
    EXPECT_NE(log.find("WARN: Line 10 of configuration file is invalid\n"), std::string::npos);
    EXPECT_EQ(log.find("WARN: Line 11 of"), std::string::npos) << log;
    EXPECT_NE(log.find("WARN: Unsupported keyword 'k10' found\n"), std::string::npos);
    EXPECT_EQ(log.find("'k11'"), std::string::npos) << log;
    EXPECT_NE(
        log.find("INFO: another kind\n"
                 "WARN: 15 more log lines like 'WARN: Line # of configuration file is invalid' "
                 "are left out\n"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("WARN: 15 more log lines like 'WARN: Unsupported keyword '' found' are "
                       "left out\nthe recording\n"),
              std::string::npos)
        << log;
}

TEST(Logger, ALogLineIsTextAndOfABoundedLength) {
    Temp_Root root;
    Logger logger;
    ASSERT_TRUE(logger.set_file(root.file("log")));
    // Control bytes and 0xff, which is not valid UTF-8, come out as visible escapes, so a terminal
    // showing the log does not obey them. The tab and the valid two-byte sequence c3 a9 stay as
    // they are.
    logger.warn() << "bytes '\x01\x1b[2J\x7f\xff\xc3\xa9\t'" << std::endl;
    // The prefix counts towards the limit: 6 bytes of "WARN: " and max_line - 6 letters make
    // max_line, and the dots are added after that.
    logger.warn() << std::string(100000, 'w') << std::endl;
    // Text without a level is written byte for byte, escape sequences included.
    logger << "recorded \x1b[1m as it came\n";
    EXPECT_EQ(root.read("log"),
              "WARN: bytes '\\x01\\x1b[2J\\x7f\\xff\xc3\xa9\t'\n"
              "WARN: " +
                  std::string(LogBuffer::max_line - 6, 'w') +
                  "...\n"
                  "recorded \x1b[1m as it came\n");
}

// A storage that takes part of a line: the line is taken back, kept, and
// written whole once there is room (the file size limit stands for a full
// storage, in a child, as it holds for the whole process).
TEST(Logger, ALineIsWrittenWholeOrNotAtAll) {
    EXPECT_EXIT(
        {
            sim::reset();
            signal(SIGXFSZ, SIG_IGN);
            Temp_Root root;
            Logger logger;
            if (!logger.set_file(root.file("log"))) _exit(2);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit room = limit;
            limit.rlim_cur = 100;
            setrlimit(RLIMIT_FSIZE, &limit);
            for (int line = 1; line <= 5; ++line) {
                logger.info() << "a line of thirty bytes, no. " << line << std::endl;
            }
            // Lines of 36 bytes: two fit.
            const bool whole = root.read("log").size() == 72 && sim::message_open();
            setrlimit(RLIMIT_FSIZE, &room);
            logger.info() << "a line of thirty bytes, no. " << 6 << std::endl;
            std::string expected;
            for (int line = 1; line <= 6; ++line) {
                // Numbers the lines in the order they were logged, so a line written twice, cut or
                // out of order fails the comparison. Six lines of one kind stay below the limit of
                // ten.
                expected += "INFO: a line of thirty bytes, no. " + std::to_string(line) + "\n";
            }
            _exit(whole && root.read("log") == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A full storage: the stream stays usable, what was refused is kept, and a
// message box says so once.
TEST(Logger, ATargetThatRejectsTextKeepsItAndSaysSoOnce) {
    struct stat status;
    // Each write to this device fails as if the storage were full. Where it is not a character
    // device the test would prove nothing, so it is skipped.
    if (stat("/dev/full", &status) != 0 || !S_ISCHR(status.st_mode)) {
        GTEST_SKIP() << "no /dev/full here";
    }
    sim::reset();
    const unsigned mode_before = status.st_mode & 07777;
    Logger logger;
    logger.info() << "held" << std::endl;
    // Attaching succeeds although writing the held line fails: the file could be opened, and the
    // text is kept for later.
    ASSERT_TRUE(logger.set_file("/dev/full"));
    // If the failure reached the stream's state, later insertions would be ignored instead of
    // kept.
    EXPECT_TRUE(logger.good());
    ASSERT_TRUE(sim::message_open());
    EXPECT_EQ(sim::message_text(),
              "Can't write to log file '/dev/full': No space left on device. What is not written "
              "is kept, and written once there is room.");
    // Closed first, so that an open message after the next two lines could only be a new one.
    sim::message_close();
    logger.warn() << "disk full" << std::endl;
    logger.error() << "still kept" << std::endl;
    EXPECT_TRUE(logger.good());
    EXPECT_FALSE(sim::message_open()) << "said again";
    // The narrowing to 0600 is for regular files; a device must keep its mode, also when the tests
    // run as root.
    EXPECT_EQ(mode_of("/dev/full"), mode_before);
}

}  // namespace

namespace {

struct Refused_Case {
    const char* name;
    // Plants the thing at path and returns whether that worked; victim is the file a link may
    // point to. The lambdas capture nothing, so they convert to plain function pointers.
    bool (*make)(const std::string& path, const std::string& victim);
    bool needs_root = false;  // to give a file to another owner
};

// Each plants something at the log's path that the log must not write through.
const Refused_Case refused_cases[] = {
    {"a link to a file of this user",
     [](const std::string& path, const std::string& victim) {
         return symlink(victim.c_str(), path.c_str()) == 0;
     }},
    {"a link to /dev/null",
     [](const std::string& path, const std::string&) {
         // The same device is accepted when it is named directly, so here it is the link that must
         // be refused.
         return symlink("/dev/null", path.c_str()) == 0;
     }},
    {"a regular file of another owner",
     [](const std::string& path, const std::string&) {
         // The temporary stream is closed at the end of this statement, so the text is in the file
         // before its owner changes.
         std::ofstream(path) << "another user's log\n";
         return chown(path.c_str(), 65534, 65534) == 0;
     },
     true},
    {"a named pipe with a reader",
     [](const std::string& path, const std::string&) { return mkfifo(path.c_str(), 0600) == 0; }},
};

TEST(Logger, WhatWasPlantedAtThePathIsRefusedAndUntouched) {
    for (const Refused_Case& c : refused_cases) {
        if (c.needs_root && geteuid() != 0) continue;
        Temp_Root root;
        root.write("victim", "precious\n");
        const std::string path = root.file("quenda.log");
        if (!c.make(path, root.file("victim"))) {
            // Noted as a failure, and the loop goes on with the next row, so one that can't be
            // planted does not hide the others.
            ADD_FAILURE() << "could not plant " << c.name;
            continue;
        }
        // A reader on the pipe, so that only the check can refuse it.
        const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        struct stat before {};
        // Looks at the link itself and not at its target, here and after the attempt.
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        const bool regular = S_ISREG(before.st_mode);
        // Only a regular file is read: opening the pipe for reading in the ordinary way would wait
        // for a writer.
        const std::string content_before = regular ? root.read("quenda.log") : "";

        Logger logger;
        logger.info() << "held" << std::endl;
        EXPECT_FALSE(logger.set_file(path)) << c.name;
        EXPECT_FALSE(logger.has_file()) << c.name;
        // The reader has to stay open until set_file has returned. Without one, a non-blocking
        // open of the pipe for writing fails by itself, and the check of the file's kind would not
        // be tested.
        if (reader >= 0) close(reader);

        struct stat after {};
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        // The mode includes the kind of file, so this also fails if the link or the pipe was
        // replaced by a regular file.
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
        // For the first row this shows that nothing was written, and nothing emptied, through the
        // link.
        EXPECT_EQ(root.read("victim"), "precious\n") << c.name;
        if (regular) {
            EXPECT_EQ(root.read("quenda.log"), content_before) << c.name;
        }
    }
}

TEST(Logger, TheNullDeviceNamedDirectlyIsAccepted) {
    Logger logger;
    // The device is neither a regular file nor, for an ordinary user, the user's own, so it needs
    // an exception from the rules that refuse the rows above.
    EXPECT_TRUE(logger.set_file("/dev/null"));
    EXPECT_TRUE(logger.has_file());
    logger.info() << "gone" << std::endl;
    EXPECT_TRUE(logger.good());
}

}  // namespace

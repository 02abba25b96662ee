// The command history: its rules, its file and its round trip across runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sim.h"
#include "term/history_format.h"
#include "term/session.h"

namespace {

using List = std::vector<std::string>;

// For tests that need a single session. The tests that walk a table use plain TEST and make a
// Session in each round, so that no list, file or log carries over from one case to the next.
class History_Test : public ::testing::Test {
protected:
    // To be called before session.start(), which is when the file is read.
    void write_history(const std::string& content) {
        session.root().write("history/quenda.cmd", content);
    }

    Session session;
};

// The commands in saved are given to save_command() one by one under the limit; expected is the
// list afterwards, oldest first.
struct Saving_Case {
    const char* name;
    int limit;
    List saved;
    List expected;
};

// In the third case the list is a, b, c with a limit of 3 when b comes again. The earlier b has to
// go before the limit is applied, which gives a, c, b; dropping the oldest first would lose a as
// well.
const Saving_Case saving_cases[] = {
    {"a command used again moves to the end", 50, {"a", "b", "c", "a"}, {"b", "c", "a"}},
    {"the oldest goes at the limit", 3, {"a", "b", "c", "d"}, {"b", "c", "d"}},
    {"a repeat at the limit removes nothing else", 3, {"a", "b", "c", "b"}, {"a", "c", "b"}},
    {"equal means every byte", 50, {"ls", "ls ", "LS"}, {"ls", "ls ", "LS"}},
    {"a limit of 0 keeps nothing", 0, {"a", "b"}, {}},
    {"a limit of 1 keeps the newest", 1, {"a", "b"}, {"b"}},
};

TEST(History, SavingFollowsTheRules) {
    for (const Saving_Case& c : saving_cases) {
        Session fresh;
        fresh.config().max_history = c.limit;
        Term& term = fresh.start();
        for (const std::string& command : c.saved) term.save_command(command);
        EXPECT_EQ(term.command_list(), c.expected) << c.name;
        // back() on an empty vector is undefined, so the empty list is handled apart;
        // last_command() then gives an empty string.
        EXPECT_EQ(term.last_command(), c.expected.empty() ? "" : c.expected.back()) << c.name;
    }
}

// The three line ends that can follow a command: a line feed, a carriage return, or both. With
// both, removing just one character would leave a stray '\r' in the list.
TEST_F(History_Test, ACommandIsKeptWithoutItsLineEnd) {
    Term& term = session.start();
    const struct {
        const char* sent;
        const char* kept;
    } cases[] = {
        {": plain\n", ": plain"},
        {": emulated\r", ": emulated"},
        {": newline mode\r\n", ": newline mode"},
    };
    for (const auto& c : cases) {
        term.send_command(c.sent);
        EXPECT_EQ(term.last_command(), c.kept) << c.sent;
    }
}

TEST_F(History_Test, FiftyDistinctAndOneMore) {
    Term& term = session.start();
    // The loop saves 51 commands, cmd0 to cmd50, with the limit left as the session sets it. The
    // list stops at 50, so cmd0 is the one that falls out.
    for (int i = 0; i <= 50; ++i) term.save_command("cmd" + std::to_string(i));
    ASSERT_EQ(term.command_list().size(), 50u);
    EXPECT_EQ(term.command_list().front(), "cmd1");
    EXPECT_EQ(term.last_command(), "cmd50");
}

// A history file's content, the limit it is read under, and the list that must result. Two tests
// share the table: one reads through a session's start, the other feeds the reader directly.
struct File_Case {
    const char* name;
    std::string content;
    int limit;
    List expected;
};

// As long as an entry may be; one more byte and the line is left out. It has to stand above
// file_cases, which copies it: globals of one file are initialised in the order they are written.
const std::string longest(255, 'k');

// With a limit of 2, "a b a c" first becomes b, a, because the repeat moves a to the end; then c
// pushes out b and a, c remain. Trailing blanks are cut before the length is measured, so 255
// bytes followed by blanks still fit. A line of blanks alone is not cut: three blanks are an
// entry, 256 are past the bound.
const File_Case file_cases[] = {
    {"oldest first", "a\nb\nc\n", 50, {"a", "b", "c"}},
    {"a, b, a gives b, a", "a\nb\na\n", 50, {"b", "a"}},
    {"only the last distinct lines survive", "a\nb\nc\nd\n", 2, {"c", "d"}},
    {"a repeat counts at its last place", "a\nb\na\nc\n", 2, {"a", "c"}},
    {"carriage returns are dropped", "one\r\ntwo\r\n", 50, {"one", "two"}},
    {"leading blanks are kept", "  indented\n\tx \t\n", 50, {"  indented", "\tx"}},
    {"'#' first is skipped, after blanks kept", "#note\n  #kept\nls\n", 50, {"  #kept", "ls"}},
    {"blank-only lines are entries, empty ones not", "a\n\n   \nb\n", 50, {"a", "   ", "b"}},
    {"a last line without line feed counts", "a\nb", 50, {"a", "b"}},
    {"a limit of 0 reads nothing", "a\nb\n", 0, {}},
    {"the keyboard's bound is kept", "a\n" + longest + "\n", 50, {"a", longest}},
    {"past the bound is left out", "a\n" + longest + "k\nb\n", 50, {"a", "b"}},
    {"trailing blanks do not count", longest + " \t\r\n", 50, {longest}},
    {"blanks alone past the bound are left out", std::string(256, ' ') + "\nb", 50, {"b"}},
    {"a long last line without line feed", "a\n" + std::string(9000, 'x'), 50, {"a"}},
};

TEST(History, TheFileIsReadAtStart) {
    for (const File_Case& c : file_cases) {
        Session fresh;
        fresh.config().max_history = c.limit;
        fresh.root().write("history/quenda.cmd", c.content);
        EXPECT_EQ(fresh.start().command_list(), c.expected) << c.name;
    }
}

// The file comes in pieces of any size: one byte at a time reads the same.
TEST(History, PiecesOfTheFileReadAsTheWhole) {
    for (const File_Case& c : file_cases) {
        List history;
        history_format::File_Reader reader(history, c.limit);
        // Single bytes put a border at every place where a piece could end: between '\r' and '\n',
        // within trailing blanks and in the middle of a line that is too long.
        for (char byte : c.content) reader.take(&byte, 1);
        // Tells the reader that no more bytes follow. A last line without line feed ends only
        // here, like the b in "a\nb", and the length bound must hold for it too, as the case of
        // 9000 bytes shows.
        reader.finish();
        EXPECT_EQ(history, c.expected) << c.name;
    }
}

// A huge line is never held whole, and the warning names it; the file is
// written again without it.
TEST_F(History_Test, AHugeLineIsLeftOutWithAWarning) {
    write_history("first\n" + std::string(20 * 1024 * 1024, 'h') + "\nlast\n");
    Term& term = session.start();
    EXPECT_EQ(term.command_list(), (List{"first", "last"}));
    EXPECT_NE(session.log().find("WARN: Line 2 of command file '" + session.history_file() +
                                 "' is longer than 255 bytes, it is left out\n"),
              std::string::npos)
        << session.log();
    term.send_command("new\n");
    // A command is not saved before this delay has passed; without the advance the file could
    // still hold the huge line.
    sim::advance(Term::history_delay_ms);
    EXPECT_EQ(session.root().read("history/quenda.cmd"), "first\nlast\nnew\n");
}

TEST_F(History_Test, ManyLongLinesAreNamedFirstAndThenCounted) {
    std::string content;
    // Of these 25 lines the first ten get a warning each and the other 15 share one, so a damaged
    // file cannot flood the log.
    for (int i = 0; i < 25; ++i) content += std::string(300, 'x') + "\n";
    write_history(content + "kept\n");
    EXPECT_EQ(session.start().command_list(), List{"kept"});
    const std::string log = session.log();
    EXPECT_NE(log.find("Line 10 of command file"), std::string::npos) << log;
    EXPECT_EQ(log.find("Line 11 of command file"), std::string::npos) << log;
    EXPECT_NE(log.find("WARN: 15 more lines of command file '" + session.history_file() +
                       "' are longer than 255 bytes, they are left out\n"),
              std::string::npos)
        << log;
}

// A command from the menu may be longer than the keyboard takes: it is sent, not kept.
TEST_F(History_Test, ACommandPastTheBoundIsSentButNotKept) {
    Term& term = session.start();
    // These are 302 bytes without the line feed, past the bound of 255. The shell's ":" does
    // nothing with its arguments, so the command has no effect of its own.
    term.send_command(": " + std::string(300, 'l') + "\n");
    EXPECT_TRUE(term.command_list().empty());
    term.send_command("echo after\n");
    EXPECT_TRUE(session.wait_for_output("after"));
    EXPECT_EQ(term.command_list(), List{"echo after"});
}

// Readers run the application as a user of its own, who cannot read a file
// of mode 000 (root can: the test becomes another user in a child).
TEST(History, AFileThatCannotBeReadIsNeverOverwritten) {
    // The statement runs in a child process, so the change of user ends with it. The group goes
    // first, because after setuid() the right to change it is gone. The session is made as the new
    // user and lives in an inner block, since _exit() runs no destructors. Failed expectations in
    // the child would not be reported here, so the result travels in the exit code: 0 when all
    // held, 1 when something did not, 2 when the user could not be changed.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
            bool kept = false;
            {
                Session session;
                session.root().write("history/quenda.cmd", "earlier\n");
                const std::string path = session.history_file();
                chmod(path.c_str(), 0);
                Term& term = session.start();
                term.send_command("echo typed\n");
                kept = term.command_list() == List{"echo typed"} &&
                       session.output().find("quenda: Command file '" + path +
                                             "' can't be read: Permission denied") !=
                           std::string::npos &&
                       session.log().find("WARN: Command file '" + path +
                                          "' can't be read: Permission denied, it is left as it "
                                          "is\n") != std::string::npos;
                session.stop();
                chmod(path.c_str(), 0600);
                kept = kept && session.root().read("history/quenda.cmd") == "earlier\n";
            }
            _exit(kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(History_Test, MissingFileGivesAnEmptyHistoryAndIsCreatedAtExit) {
    Term& term = session.start();
    EXPECT_TRUE(term.command_list().empty());
    EXPECT_EQ(term.last_command(), "");
    term.send_command("ls\n");
    // Stopping saves without waiting for the delay, so no advance of the clock is needed before
    // the file is read.
    session.stop();
    EXPECT_EQ(session.root().read("history/quenda.cmd"), "ls\n");
}

TEST_F(History_Test, RoundTripAcrossTwoSessions) {
    write_history("old\n");
    Term& first = session.start();
    first.send_command("echo first\n");
    first.send_command("echo second\n");
    first.send_command("# a note\n");
    first.send_command("echo first\n");
    // The second "echo first" moved the entry behind the note, so it stands last and not before
    // "echo second".
    EXPECT_EQ(first.command_list(), (List{"old", "echo second", "# a note", "echo first"}));
    session.stop();
    EXPECT_EQ(session.root().read("history/quenda.cmd"),
              "old\necho second\n# a note\necho first\n");

    Term& second = session.start();
    // The note was kept in the first list and written to the file, but a line that begins with '#'
    // is skipped when the file is read. It is lost from the second session's list.
    EXPECT_EQ(second.command_list(), (List{"old", "echo second", "echo first"}));
    EXPECT_EQ(second.last_command(), "echo first");
}

TEST_F(History_Test, SendCommandRecordsTheCommandWithoutItsLineBreak) {
    Term& term = session.start();
    term.send_command("pw\n");
    EXPECT_EQ(term.command_list(), List{"pw"});
}

struct Mode_Case {
    const char* name;
    bool existed;
};

TEST(History, TheFileIsTheOwnersAlone) {
    for (const Mode_Case& c : {Mode_Case{"new file", false}, Mode_Case{"earlier file", true}}) {
        Session fresh;
        const std::string path = fresh.history_file();
        if (c.existed) {
            fresh.root().write("history/quenda.cmd", "old\n");
            // Readable by everyone at first, so the earlier file passes only if the save narrows
            // its mode and does not carry the old one over.
            ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        }
        fresh.start().send_command("secret\n");
        fresh.stop();
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0) << c.name;
        // st_mode also holds the file type; the mask leaves the permission bits.
        EXPECT_EQ(status.st_mode & 0777, 0600u) << c.name;
        EXPECT_EQ(fresh.root().read("history/quenda.cmd"), c.existed ? "old\nsecret\n" : "secret\n")
            << c.name;
    }
}

TEST(History, ADeviceNamedAsTheFileKeepsItsMode) {
    Session fresh;
    const std::string path = fresh.root().file("null-device");
    // The system's null device, made where the test may change it.
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        // Making a device node needs a privilege that an ordinary user lacks, so the test is
        // skipped there and does not fail.
        GTEST_SKIP() << "no device nodes can be made here";
    }
    // mknod() takes the umask off the mode it is given: with 022 the node would start as 0644, and
    // the comparison at the end would fail for that reason alone.
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    fresh.config().command_file = path;
    fresh.start().send_command("secret\n");
    fresh.stop();
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The owner-only mode is for the history's own file. Set on a device, 0600 would shut out
    // every other user of it.
    EXPECT_EQ(status.st_mode & 0777, 0666u);
}

// Something other than a regular file at the history's path. make() puts it there, and only the
// link uses target; kind is the file type that must still be found after the session.
struct Foreign_Case {
    const char* name;
    void (*make)(const std::string& path, const std::string& target);
    mode_t kind;
};

const Foreign_Case foreign_cases[] = {
    {"a link",
     [](const std::string& path, const std::string& target) {
         EXPECT_EQ(symlink(target.c_str(), path.c_str()), 0);
     },
     S_IFLNK},
    {"a named pipe",
     [](const std::string& path, const std::string&) { EXPECT_EQ(mkfifo(path.c_str(), 0600), 0); },
     S_IFIFO},
    {"a directory",
     [](const std::string& path, const std::string&) { EXPECT_EQ(mkdir(path.c_str(), 0700), 0); },
     S_IFDIR},
};

// Reading through a planted link would show another file in the menu, and
// writing through it would overwrite that file.
TEST(History, APathThatIsNoRegularFileIsNeitherReadNorReplaced) {
    for (const Foreign_Case& c : foreign_cases) {
        Session fresh;
        // Brings the folder into being, since make() can put nothing into a folder that does not
        // exist.
        fresh.root().write("history/.keep", "");
        fresh.root().write("elsewhere", "linked command\n");
        c.make(fresh.history_file(), fresh.root().file("elsewhere"));
        // Opening a named pipe for reading blocks until a writer comes, unless the open is
        // non-blocking. A start that simply opened the path would hang here in the second case.
        Term& term = fresh.start();
        EXPECT_EQ(term.last_command(), "") << c.name;
        term.send_command("typed\n");
        fresh.stop();
        struct stat status {};
        // lstat() looks at the link itself; stat() would follow it and report the regular file
        // behind it, so the first case could not match S_IFLNK.
        ASSERT_EQ(lstat(fresh.history_file().c_str(), &status), 0) << c.name;
        EXPECT_EQ(status.st_mode & S_IFMT, c.kind) << c.name;
        EXPECT_EQ(fresh.root().read("elsewhere"), "linked command\n") << c.name;
    }
}

TEST_F(History_Test, AFolderThatCannotBeMadeIsSaidOnce) {
    // "blocked" is a plain file, so no folder can be made below it and each attempt to save fails.
    // Two commands and the stop give several occasions for the warning, which must still appear a
    // single time.
    session.config().command_file = session.root().file("blocked/sub/quenda.cmd");
    session.root().write("blocked", "a plain file where a directory should be");
    session.start().send_command("ls\n");
    session.term().send_command("pwd\n");
    session.stop();
    EXPECT_EQ(session.root().read("blocked"), "a plain file where a directory should be");
    const std::string log = session.log();
    const std::string warning = "WARN: Can't save command file '" + session.config().command_file;
    EXPECT_NE(log.find(warning), std::string::npos) << log;
    // The same position from both ends means the warning occurs once; the line above has made sure
    // that it occurs at all.
    EXPECT_EQ(log.find(warning), log.rfind(warning)) << log;
}

}  // namespace

namespace {

// An empty confirmed keyboard asks the program for a new prompt: the line
// end goes to the shell, and the history keeps nothing of it.
TEST(History, AnEmptyLineIsSentButNotKept) {
    for (const char* emulation : {"none", "vt"}) {
        Session session;
        session.config().emulation = emulation;
        Term& term = session.start();
        term.send_command("echo kept\n");
        const size_t from = session.mark();
        // The line end alone, in the form each emulation sends: a carriage return for "vt", a line
        // feed for "none".
        term.send_command(std::string(emulation) == "vt" ? "\r" : "\n");
        term.send_command("echo after_$((1+1))\n");
        // The sum is worked out by the shell, so "after_2" can only be its output. The echo of the
        // typed line shows "after_$((1+1))" and does not match.
        EXPECT_TRUE(session.wait_for_output("after_2", from)) << emulation;
        // The list holds the command as it was typed, not as the shell expanded it, and has no
        // empty entry between the two.
        EXPECT_EQ(term.command_list(), (List{"echo kept", "echo after_$((1+1))"})) << emulation;
        sim::advance(Term::history_delay_ms);
        EXPECT_EQ(session.root().read("history/quenda.cmd"), "echo kept\necho after_$((1+1))\n")
            << emulation;
    }
}

}  // namespace

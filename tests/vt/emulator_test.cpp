// The emulator: what its screen holds after the program's output, which rows
// changed, the scrollback, and what it answers the program.
#include "vt/emulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string numbered_lines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += "line " + std::to_string(n) + "\r\n";
    return text;
}

TEST(Emulator, CursorAddressingPlacesTextInItsCell) {
    Emulator emulator(10, 20, 100);
    emulator.write("\033[3;5Hab\033[1;1Hx");
    EXPECT_EQ(emulator.row_text(0), "x");
    EXPECT_EQ(emulator.row_text(2), "    ab");
    EXPECT_EQ(emulator.cursor().row, 0);
    EXPECT_EQ(emulator.cursor().col, 1);
}

TEST(Emulator, OnlyTheRowsWrittenToHaveChanged) {
    Emulator emulator(10, 20, 100);
    emulator.write("first\r\n");
    emulator.forget_changes();
    emulator.write("\033[6;1Hsixth\033[2;1H");
    for (int row = 0; row < 10; ++row) {
        const bool expected = row == 1 || row == 5;  // the cursor leaves row 6 for row 2
        EXPECT_EQ(emulator.row_changed(row), expected) << row;
    }
}

TEST(Emulator, CarriageReturnsOverwriteOneLine) {
    Emulator emulator(5, 20, 100);
    emulator.write("loading 1/3\rloading 2/3\rloading 3/3\r\n");
    EXPECT_EQ(emulator.row_text(0), "loading 3/3");
    EXPECT_EQ(emulator.row_text(1), "");
}

// The rows as tmux 3.3a shows the same bytes on a pane of 5 rows by 10
// columns; a resize after the scroll must find each row where it went.
TEST(Emulator, ScrollsMoveTheRowsAsTmuxDoes) {
    const std::string numbered = "1\r\n2\r\n3\r\n4\r\n5";
    const struct {
        const char* what;
        std::string then;
        std::vector<std::string> rows;
    } cases[] = {
        {"line feeds at the bottom of a region", "\033[2;4r\033[4;1H\n\n", {"1", "4", "", "", "5"}},
        {"reverse index at the top of a region",
         "\033[2;4r\033[2;1H\033M",
         {"1", "", "2", "3", "5"}},
        {"two rows up", "\033[2S", {"3", "4", "5", "", ""}},
        {"two rows up, one down", "\033[2S\033[1T", {"", "3", "4", "5", ""}},
        {"two lines inserted", "\033[2;1H\033[2L", {"1", "", "", "2", "3"}},
        {"two lines deleted", "\033[2;1H\033[2M", {"1", "4", "5", "", ""}},
        {"the alternate screen and back",
         "\r\n6\r\n7\r\n8\r\n\033[?1049hx\033[?1049l",
         {"5", "6", "7", "8", ""}},
    };
    for (const auto& c : cases) {
        Emulator emulator(5, 10, 100);
        emulator.write(numbered + c.then);
        for (const int cols : {10, 12}) {
            emulator.resize(5, cols);
            for (int row = 0; row < 5; ++row) {
                EXPECT_EQ(emulator.row_text(row), c.rows[static_cast<size_t>(row)])
                    << c.what << ", row " << row << ", " << cols << " columns";
            }
        }
    }
}

TEST(Emulator, RowsScrolledOffGoToTheScrollbackUpToItsBound) {
    const struct {
        int max_scrollback;
        int lines;
        size_t kept;
        const char* newest;
        const char* oldest;
    } cases[] = {{100, 12, 8, "line 8", "line 1"}, {20, 50, 20, "line 46", "line 27"}};
    for (const auto& c : cases) {
        Emulator emulator(5, 20, c.max_scrollback);
        emulator.write(numbered_lines(c.lines));
        ASSERT_EQ(emulator.scrolled_off().size(), c.kept) << c.lines;
        const auto text_of = [](const std::vector<VTermScreenCell>& row) {
            std::string text;
            for (const VTermScreenCell& cell : row) {
                if (cell.chars[0] != 0) text += static_cast<char>(cell.chars[0]);
            }
            return text;
        };
        EXPECT_EQ(text_of(emulator.scrolled_off().from_newest(0)), c.newest);
        EXPECT_EQ(text_of(emulator.scrolled_off().from_newest(c.kept - 1)), c.oldest);
    }
}

TEST(Emulator, TheAlternateScreenKeepsNoScrollbackAndGivesTheShellsScreenBack) {
    Emulator emulator(5, 20, 100);
    emulator.write("$ less\r\n");
    emulator.write("\033[?1049h");
    EXPECT_TRUE(emulator.alternate_screen());
    emulator.write(numbered_lines(30));
    EXPECT_EQ(emulator.scrolled_off().size(), 0u);
    emulator.write("\033[?1049l");
    EXPECT_FALSE(emulator.alternate_screen());
    EXPECT_EQ(emulator.row_text(0), "$ less");
}

TEST(Emulator, AnswersTheProgramsQuestions) {
    Emulator emulator(10, 20, 100);
    emulator.write("\033[4;7H\033[6n");
    EXPECT_EQ(emulator.take_output(), "\033[4;7R");
    EXPECT_EQ(emulator.take_output(), "");
    emulator.write("\033[c");
    EXPECT_EQ(emulator.take_output().rfind("\033[?", 0), 0u);
}

TEST(Emulator, KeysFollowTheCursorKeyMode) {
    const struct {
        const char* mode;
        VTermKey key;
        const char* sent;
    } cases[] = {
        {"", VTERM_KEY_UP, "\033[A"},        {"\033[?1h", VTERM_KEY_UP, "\033OA"},
        {"", VTERM_KEY_ESCAPE, "\033"},      {"", VTERM_KEY_TAB, "\t"},
        {"", VTERM_KEY_PAGEDOWN, "\033[6~"}, {"", VTERM_KEY_ENTER, "\r"},
    };
    for (const auto& c : cases) {
        Emulator emulator(10, 20, 100);
        emulator.write(c.mode);
        emulator.press(c.key);
        EXPECT_EQ(emulator.take_output(), c.sent) << c.key;
    }
}

TEST(Emulator, ResizingKeepsTheTextAndMarksEveryRow) {
    Emulator emulator(5, 20, 100);
    emulator.write("kept");
    emulator.forget_changes();
    emulator.resize(8, 30);
    EXPECT_EQ(emulator.rows(), 8);
    EXPECT_EQ(emulator.cols(), 30);
    EXPECT_EQ(emulator.row_text(0), "kept");
    for (int row = 0; row < 8; ++row) EXPECT_TRUE(emulator.row_changed(row)) << row;
    emulator.resize(0, -3);
    EXPECT_EQ(emulator.rows(), 1);
    EXPECT_EQ(emulator.cols(), 1);
}

// libvterm 0.1.4 wrote one code point past its buffer for these streams: on the
// reader's ARM over a pointer of its own, which crashed it.
TEST(Emulator, BrokenUtf8IsShownAsReplacementsWhereItWasWritten) {
    const std::string r = "\xef\xbf\xbd";  // U+FFFD
    const struct {
        std::vector<std::string> writes;
        std::string row_0;
        std::string row_1;
    } cases[] = {
        {{"\xc3\n\xc3M"}, r, " " + r + "M"},
        {{"\xc3", "\xc3M"}, r + r + "M", ""},
        {{"\xc3\n\xc3\xc3\xc3M"}, r, " " + r + r + r + "M"},
    };
    for (const auto& c : cases) {
        Emulator emulator(5, 20, 100);
        for (const std::string& bytes : c.writes) emulator.write(bytes);
        EXPECT_EQ(emulator.row_text(0), c.row_0) << testing::PrintToString(c.writes);
        EXPECT_EQ(emulator.row_text(1), c.row_1) << testing::PrintToString(c.writes);
    }
}

// The smallest stream of each fault of libvterm's parser. Unguarded, the first
// overwrites the parser's callbacks and the last erases cells before the row,
// and both crash every build; the others are overflows and shifts of negative
// numbers that the sanitizers stop at.
TEST(Emulator, StreamsThatBreakLibvtermsParserAreHarmless) {
    const struct {
        const char* fault;
        std::string bytes;
        std::string reply;
    } cases[] = {
        {"17 parameters", "\033[;;;;;;;;;;;;;;;;m", ""},
        {"a count past int", "xx\033[2147483646C", ""},
        {"a parameter past long", "\033[99999999999999999999m", ""},
        {"an OSC number past int", "\033]99999999999;\a", ""},
        {"DECRQSS past ASCII", "\033P$q\xc3\xa9\033\\", "\033P0$r\033\\"},
        {"a C1 control as text", "\xc2\x99\033[X", ""},
    };
    for (const auto& c : cases) {
        Emulator emulator(5, 20, 100);
        emulator.write(c.bytes);
        EXPECT_EQ(emulator.take_output(), c.reply) << c.fault;
        emulator.write("\033[2;1Hstill here");
        EXPECT_EQ(emulator.row_text(1), "still here") << c.fault;
    }
}

// A write that leaves nothing for libvterm (an empty one, or a character kept
// back until it is whole), or that ends on a control just after an ESC,
// inside a device control string, would hand libvterm's handler a piece of
// length -1: it read three bytes past it into the settings query, which then
// asked for no setting it knows.
TEST(Emulator, APieceOfNothingInsideADeviceControlStringIsHarmless) {
    const std::vector<std::vector<std::string>> cases = {
        {"\033P$qm\033", "", "\\"},
        {"\033P$qm\033\n", "\\"},
        {"\033P$qm\033", std::string(1, '\0'), "\\"},
    };
    for (const auto& writes : cases) {
        Emulator emulator(5, 20, 100);
        for (const std::string& bytes : writes) emulator.write(bytes);
        EXPECT_EQ(emulator.take_output(), "\033P1$rm\033\\") << testing::PrintToString(writes);
    }
}

TEST(Emulator, AControlSequenceOfManyParametersKeepsItsFirstSixteen) {
    Emulator emulator(5, 20, 100);
    // Fifteen resets, then bold as the sixteenth and underline as the seventeenth.
    emulator.write("\033[0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;4mX");
    const VTermScreenCell cell = emulator.cell(0, 0);
    EXPECT_EQ(cell.chars[0], static_cast<uint32_t>('X'));
    EXPECT_TRUE(cell.attrs.bold);
    EXPECT_FALSE(cell.attrs.underline);
    emulator.write("\033[3;99999999999H@");
    EXPECT_EQ(emulator.row_text(2), std::string(19, ' ') + "@");
}

// Without the fixes the build applies to libvterm, the first hangs, the
// second reads before the screen's buffer, the third aborts the program.
TEST(Emulator, RepeatingNoCharacterDoesNothing) {
    Emulator emulator(5, 20, 100);
    emulator.write("\033[b\033[3;1H\xe2\x80\x8b\033[5bok");
    EXPECT_EQ(emulator.row_text(0), "");
    EXPECT_EQ(emulator.row_text(2), "ok");  // the character of no width was overwritten
    emulator.write("\r\nx\033[3b");
    EXPECT_EQ(emulator.row_text(3), "xxxx");
}

TEST(Emulator, ALineWhoseStartScrolledOffIsReWrappedOnAResize) {
    Emulator emulator(5, 10, 100);
    emulator.write("0123456789abcdefghijklmnopqrstuvwxyz\r\n1\r\n2\r\n3\r\n4");
    ASSERT_EQ(emulator.row_text(0), "uvwxyz");
    emulator.resize(8, 20);
    EXPECT_EQ(emulator.row_text(emulator.cursor().row), "4");
    EXPECT_EQ(emulator.row_text(emulator.cursor().row - 4), "uvwxyz");
}

// Its first row alone went to the scrollback, and the cursor on its last row
// made libvterm abort.
TEST(Emulator, AWrappedLineThatNoLongerFitsGoesWholeToTheScrollback) {
    const auto first_letter = [](const std::vector<VTermScreenCell>& row) {
        return static_cast<char>(row[0].chars[0]);
    };
    for (const char* cursor : {"\033[3;1H", "\033[2;3H"}) {
        Emulator emulator(4, 10, 100);
        emulator.write(std::string("AAAAAAAAAABBBBBBBBBBCCCCC\r\nx\r\ny") + cursor);
        emulator.resize(3, 5);
        EXPECT_EQ(emulator.row_text(0), "CCCCC") << "taken back from the scrollback";
        EXPECT_EQ(emulator.row_text(1), "x");
        EXPECT_EQ(emulator.row_text(2), "y");
        // The line's first twenty letters, re-wrapped to the new width.
        ASSERT_EQ(emulator.scrolled_off().size(), 4u);
        EXPECT_EQ(first_letter(emulator.scrolled_off().from_newest(0)), 'B');
        EXPECT_EQ(first_letter(emulator.scrolled_off().from_newest(1)), 'B');
        EXPECT_EQ(first_letter(emulator.scrolled_off().from_newest(2)), 'A');
        EXPECT_LT(emulator.cursor().row, 2) << cursor;
    }
}

// libvterm marks no row it takes back from the scrollback as continuing the
// row above: the emulator does, so that the next resize joins them again.
TEST(Emulator, ALineTakenBackFromTheScrollbackIsWholeAtTheNextResize) {
    Emulator emulator(3, 10, 100);
    emulator.write("AAAAAAAAAABBBBBBBBBB\r\nx\r\ny");
    ASSERT_EQ(emulator.row_text(0), "BBBBBBBBBB");
    ASSERT_EQ(emulator.scrolled_off().size(), 1u);
    emulator.resize(6, 10);
    ASSERT_EQ(emulator.row_text(0), "AAAAAAAAAA") << "taken back";
    ASSERT_EQ(emulator.scrolled_off().size(), 0u);
    emulator.resize(6, 20);
    EXPECT_EQ(emulator.row_text(0), "AAAAAAAAAABBBBBBBBBB");
    EXPECT_EQ(emulator.row_text(1), "x");
    emulator.resize(6, 8);
    EXPECT_EQ(emulator.row_text(0), "AAAAAAAA");
    EXPECT_EQ(emulator.row_text(1), "AABBBBBB");
    EXPECT_EQ(emulator.row_text(2), "BBBB");
}

// Without the fix, the first writes past libvterm's line table, the second
// scrolls a negative number of bytes.
TEST(Emulator, WhatTheProgramSetForALargerScreenStaysInsideASmallerOne) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"\033[10;1H\0337", "\0338x\r\n"},
        {"\033[8;10r", "\033[5;1H\n\nx\r\n"},
        {"\033[?69h\033[15;20s", "\033[5;1H\033[@x\r\n"},
    };
    for (const auto& c : cases) {
        Emulator emulator(10, 20, 100);
        emulator.write(c.before);
        emulator.resize(5, 10);
        emulator.write(c.after);
        EXPECT_LT(emulator.cursor().row, 5) << c.before;
        emulator.write("\033[1;1Hok");
        EXPECT_EQ(emulator.row_text(0).substr(0, 2), "ok") << c.before;
    }
}

}  // namespace

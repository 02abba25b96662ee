// What reaches libvterm's parser: the stream as it came, but for sequences
// the parser cannot hold.
#include "vt/parser_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string semicolons(int count) {
    return std::string(static_cast<size_t>(count), ';');
}

std::string passed(const std::vector<std::string>& writes) {
    Parser_Guard guard;
    std::string out;
    for (const std::string& bytes : writes) guard.pass(bytes, out);
    return out;
}

TEST(Parser_Guard, PassesWhatTheParserCanTakeAsItCame) {
    const std::vector<std::string> streams = {
        "ls -l\r\n\033[1;31mred\033[0m \xe2\x82\xac\t\b\a",
        "\033[?1049h\033[1;24r\033[38:2:0:10:20:30m\033[>c\033[ q\033[!p\033[5;3$x",
        "\033]2;a title\a\033]8;;http://x/\033\\\033P$qm\033\\\033_apc\033\\\033Xsos\033\\",
        "\033(0qqq\033(B\033#8\033 F\033%G\033c\033D\033M\0337\0338",
        "\033[" + semicolons(15) + "m",  // sixteen parameters, as many as it holds
        "\033[65535;65535H\033]65535;x\a",
    };
    for (const std::string& stream : streams) {
        EXPECT_EQ(passed({stream}), stream) << testing::PrintToString(stream);
    }
}

TEST(Parser_Guard, CutsParametersPastTheSixteenthAndCapsNumbers) {
    const struct {
        std::vector<std::string> writes;
        std::string passed;
    } cases[] = {
        {{"\033[" + semicolons(16) + "m"}, "\033[" + semicolons(15) + "m"},
        {{"\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18m!"},
         "\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16m!"},
        {{"\033[?" + semicolons(20) + "1;2h"}, "\033[?" + semicolons(15) + "h"},
        {{"\033[38:2:1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16m"},
         "\033[38:2:1:2:3:4:5:6:7:8:9:10:11:12:13:14m"},
        {{"\033[99999999999999999999;0070H"}, "\033[65535;70H"},
        {{"xx\033[2147483646C"}, "xx\033[65535C"},
        {{"\033]99999999999;t\a"}, "\033]65535;t\a"},
        // A device control string's bytes past ASCII name no setting.
        {{"\033P$q\xc3\xa9\033\\"}, "\033P$q??\033\\"},
        {{"\033P1$r\xe2\x82\xac\a\xe2\x82\xac"}, "\033P1$r???\a\xe2\x82\xac"},
        // C1 controls written as text, not as the 7-bit controls they stand for.
        {{"a\xc2\x99\033[X\xc2\x80"
          "b\xc2\xa0"},
         "a\xef\xbf\xbd\033[X\xef\xbf\xbd"
         "b\xc2\xa0"},
        // A control right after an ESC inside a string goes; elsewhere it stays.
        {{"\033P$q\033\n", "\\\033\n"}, "\033P$q\033\\\033\n"},
        {{"\033]2;t\033", std::string(1, '\0') + "\\"}, "\033]2;t\033\\"},
        // Split between writes, guarded as if whole.
        {{"\033[" + semicolons(10), semicolons(10) + "m"}, "\033[" + semicolons(15) + "m"},
        {{"\033[6553", "6;1", "H"}, "\033[65535;1H"},
        {{"\033]99999", "999999;t\a"}, "\033]65535;t\a"},
        // A control inside a number is carried out at once, and the number goes on.
        {{"\033[12\r\n34m"}, "\033[\r\n1234m"},
        // What ends or cancels a sequence starts the count again.
        {{"\033[" + semicolons(8) + "\033[" + semicolons(16) + "m"},
         "\033[" + semicolons(8) + "\033[" + semicolons(15) + "m"},
        {{"\033[99999\030" + semicolons(20) + "m"}, "\033[65535\030" + semicolons(20) + "m"},
        // Inside a string no sequence starts, so nothing is counted.
        {{"\033]2;\033[" + semicolons(20) + "m\a"}, "\033]2;\033[" + semicolons(20) + "m\a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(passed(c.writes), c.passed) << testing::PrintToString(c.writes);
    }
}

}  // namespace

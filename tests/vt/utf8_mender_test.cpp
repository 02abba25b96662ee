// The program's output mended to well-formed UTF-8 before the emulator reads it.
#include "vt/utf8_mender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each write has its own expected output, so the table also shows when bytes are held back: a lone
// \xc3 gives an empty string, and the character comes out whole with the next write.
TEST(Utf8_Mender, EachWriteComesOutWellFormedAndSplitCharactersWhole) {
    // Stands once for a sequence that began well and was cut short, as \xe2\x82 before M, but once
    // per byte where the second byte cannot follow the first: \xed\xa0\x80 gives three.
    const std::string r = "\xef\xbf\xbd";  // U+FFFD
    const struct {
        std::vector<std::string> writes;
        std::vector<std::string> mended;
    } cases[] = {
        {{"ls -l\r\n\033[1m"}, {"ls -l\r\n\033[1m"}},
        {{"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
         {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"}},
        {{"\xc3M"}, {r + "M"}},
        {{"\xc3\n\xc3M"}, {r + "\n" + r + "M"}},
        {{"\xe2\x82M"}, {r + "M"}},
        {{"\x9b\xff"}, {r + r}},
        // Overlong forms, a surrogate and a code point past U+10FFFF.
        {{"\xc0\xaf\xe0\x80\xaf"}, {r + r + r + r + r}},
        {{"\xed\xa0\x80"}, {r + r + r}},
        {{"\xf4\x90\x80\x80"}, {r + r + r + r}},
        {{"\xc3", "\xa9!"}, {"", "\xc3\xa9!"}},
        {{"a\xf0\x9f", "\x98", "\x80"}, {"a", "", "\xf0\x9f\x98\x80"}},
        {{"\xc3", "\xc3M"}, {"", r + r + "M"}},
        {{"\xe2\x82", "\n"}, {"", r + "\n"}},
    };
    for (const auto& c : cases) {
        // A new mender for each case, as bytes held from one write would otherwise run into the
        // next case's first.
        Utf8_Mender mender;
        std::vector<std::string> mended;
        for (const std::string& bytes : c.writes) mended.push_back(mender.mend(bytes));
        EXPECT_EQ(mended, c.mended) << testing::PrintToString(c.writes);
    }
}

}  // namespace

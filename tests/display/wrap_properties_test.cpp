// Wrapping against a straightforward reference over random text, widths,
// fonts and sizes: the breaks of a new line, and of a line that arrives in
// random chunks, are those of the reference wrap of the whole text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "display/line.h"
#include "inkview.h"
#include "text_area.h"

namespace {

using Breaks = std::vector<unsigned int>;

int width_of(const std::string& text, std::size_t pos, std::size_t count) {
    return StringWidth(text.substr(pos, count).c_str());
}

// Whole when it fits the width; otherwise rows of the longest prefix that
// fits the width less the mark strip, found byte by byte, and never less
// than one byte.
Breaks reference_breaks(const std::string& text, int width) {
    if (text.empty() || width_of(text, 0, text.size()) <= width) {
        return {static_cast<unsigned int>(text.size())};
    }
    const int avail = width - 10;
    Breaks breaks;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t n = 1;
        while (pos + n < text.size() && width_of(text, pos, n + 1) <= avail) ++n;
        pos += n;
        breaks.push_back(static_cast<unsigned int>(pos));
    }
    return breaks;
}

struct Font {
    const char* name;
    bool byte_glyphs;  // draws every byte as a glyph of its own, high bytes too
};

const Font fonts[] = {{"sim:mono", true}, {"sim:prop", true}, {"DejaVu Sans", false}};

// Shell-like text: words, digits, punctuation, tabs, a carriage return or an
// escape now and then, and bytes above 127 where the font draws them alone.
class Random_Text {
public:
    explicit Random_Text(unsigned seed) : random(seed) {}

    std::string make(std::size_t length, bool high_bytes) {
        static const std::string common =
            "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 "
            "-_./:;,!?|'\"()[]{}<>=+*&^%$#@~`\\ mmmm iiii WWWW llll";
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            const int kind = pick(0, 99);
            if (kind < 6) {
                text += '\t';
            } else if (kind < 8) {
                text += kind == 6 ? '\r' : '\x1b';
            } else if (kind < 12 && high_bytes) {
                text += static_cast<char>(pick(128, 255));
            } else {
                text +=
                    common[static_cast<std::size_t>(pick(0, static_cast<int>(common.size()) - 1))];
            }
        }
        return text;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

private:
    std::mt19937 random;
};

TEST(Wrap_Properties, BreaksAreThoseOfTheReferenceWrap) {
    Random_Text random(20261222);
    for (int round = 0; round < 240; ++round) {
        const Font& font = fonts[round % 3];
        const int size = random.pick(6, 40);
        const int width = round % 10 == 0 ? random.pick(-5, 30) : random.pick(30, 700);
        Text_Area area(width, 500, font.name, size);
        area.lines.tab_width = random.pick(2, 8);
        const Line line(
            random.make(static_cast<std::size_t>(random.pick(0, 900)), font.byte_glyphs),
            &area.lines);
        ASSERT_EQ(line.break_pos, reference_breaks(line.text, width))
            << font.name << " " << size << " width " << width << " text '" << line.text << "'";
    }
}

TEST(Wrap_Properties, ALineInChunksWrapsAsTheWholeLine) {
    Random_Text random(4242);
    for (int round = 0; round < 60; ++round) {
        const Font& font = fonts[round % 3];
        const int size = random.pick(6, 40);
        Text_Area area(random.pick(20, 700), 500, font.name, size);
        area.lines.tab_width = random.pick(2, 8);
        std::string raw =
            random.make(static_cast<std::size_t>(random.pick(0, 40)), font.byte_glyphs);
        Line assembled(raw, &area.lines);
        for (int piece = 0; piece < 25; ++piece) {
            const std::size_t length = static_cast<std::size_t>(
                random.pick(0, 3) == 0 ? random.pick(0, 3) : random.pick(0, 300));
            const std::string more = random.make(length, font.byte_glyphs);
            raw += more;
            assembled.append(more);
            const Line whole(raw, &area.lines);
            ASSERT_EQ(assembled.text, whole.text) << font.name << " round " << round;
            ASSERT_EQ(assembled.break_pos, whole.break_pos)
                << font.name << " " << size << " width " << area.lines.width << " round " << round
                << " piece " << piece;
            ASSERT_EQ(assembled.height, whole.height);
        }
    }
}

}  // namespace

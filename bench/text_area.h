// A text area as the display sets it up, on a fresh simulator in a chosen
// font, size and orientation; and shell output to fill it with.
#pragma once

#include <string>

#include "display/lines.h"
#include "inkview.h"

namespace bench {

// The fonts the benchmarks wrap in: both built-in ones and a FreeType font.
const char* font_name(int index);
constexpr int font_count = 3;

class Text_Area {
public:
    Text_Area(const char* font, int size, int orientation = 0);
    ~Text_Area();
    Text_Area(const Text_Area&) = delete;
    Text_Area& operator=(const Text_Area&) = delete;

    // Opens and selects another size, as the display does on a font change.
    void use_font_size(int size);

    Lines lines;

private:
    std::string name;
    ifont* font;
};

// `ls -l` lines, and log lines with timestamps, levels and tabs: each ends
// with a line feed, and the whole is length bytes long.
std::string listing(std::size_t length);
std::string log_lines(std::size_t length);

// The same bytes with every line feed made a space.
std::string one_line(std::string text);

}  // namespace bench

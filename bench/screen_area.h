// The text area as the display sets it up: the whole screen in a chosen
// orientation less margins of 10 pixels, on a fresh simulator, in a font.
#pragma once

#include "display/text_area.h"

namespace bench {

// The fonts the benchmarks wrap in: both built-in ones and a FreeType font.
const char* font_name(int index);

class Screen_Area : public Text_Area {
public:
    Screen_Area(const char* font, int size, int orientation = 0);
};

}  // namespace bench

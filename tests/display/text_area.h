// A scrollback over a text area of a chosen size, measured in one of the
// simulator's built-in fonts, for tests that drive Line and Lines directly.
#pragma once

#include <string>

#include "display/lines.h"
#include "inkview.h"

class Text_Area {
public:
    // A fresh simulator and a text area of width × height pixels, no margins,
    // no spacing, in the given font.
    Text_Area(int width, int height, const std::string& font_name = "sim:mono", int font_size = 20);
    ~Text_Area();
    Text_Area(const Text_Area&) = delete;
    Text_Area& operator=(const Text_Area&) = delete;

    // Opens and selects another size of the font, as the display does before
    // it asks the lines to re-wrap.
    void use_font_size(int size);

    Lines lines;

private:
    std::string name;
    ifont* font = nullptr;
};

// Where a test writes a screenshot for a person to look at: a file in the
// build tree, its folder created.
std::string screenshot_path(const std::string& file_name);

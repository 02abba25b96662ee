/*
 * Sets up a scrollback for tests on a reset simulator, with one font open at a time, and prepares
 * screenshot paths.
 */
#include "text_area.h"

#include <filesystem>

#include "sim.h"

Text_Area::Text_Area(int width, int height, const std::string& font_name, int font_size)
    : name(font_name) {
    // Comes before the font is opened and selected, so that it cannot undo either.
    sim::reset();
    lines.width = width;
    lines.height = height;
    use_font_size(font_size);
}

Text_Area::~Text_Area() {
    if (font) CloseFont(font);
}

void Text_Area::use_font_size(int size) {
    if (font) CloseFont(font);
    font = OpenFont(name.c_str(), size, 1);
    SetFont(font, BLACK);
    lines.font_size = size;
}

std::string screenshot_path(const std::string& file_name) {
    const std::filesystem::path folder = QUENDA_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    return (folder / file_name).string();
}

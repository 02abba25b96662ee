/*
 * Sizes a text area to the screen less its margins: the orientation is set first because the width
 * and height read afterwards depend on it.
 */
#include "screen_area.h"

#include "inkview.h"

namespace bench {

// index must be 0 to 2.
const char* font_name(int index) {
    static const char* const names[] = {"sim:mono", "sim:prop", "DejaVu Sans"};
    return names[index];
}

Screen_Area::Screen_Area(const char* font, int size, int orientation)
    : Text_Area(0, 0, font, size) {
    SetOrientation(orientation);
    lines.x_margin = 10;
    lines.y_margin = 10;
    lines.width = ScreenWidth() - 2 * lines.x_margin;
    lines.height = ScreenHeight() - 2 * lines.y_margin;
}

}  // namespace bench

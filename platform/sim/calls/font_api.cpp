// The platform's font calls.
#include <strings.h>

#include "fonts.h"
#include "state.h"

extern "C" {

// Without a name there is no font: the caller gets null, which SetFont accepts.
ifont* OpenFont(const char* name, int size, int antialias) {
    if (!name) return nullptr;
    return sim::open_font(name, size, antialias != 0);
}

void CloseFont(ifont* font) {
    if (!font) return;
    sim::State& s = sim::state();
    // The current font is dropped before it is deleted, so that StringWidth and DrawString find
    // null rather than a dangling pointer.
    if (s.font == font) s.font = nullptr;
    delete font;
}

void SetFont(ifont* font, int colour) {
    sim::State& s = sim::state();
    s.font = font;
    s.font_colour = colour;
}

int StringWidth(const char* text) {
    sim::State& s = sim::state();
    // Counted before the check, so a call without font or text counts too.
    ++s.string_width_calls;
    if (!s.font || !text) return 0;
    return s.font->glyphs->width(text);
}

char* iv_get_default_font(FONT_TYPE font_type) {
    static char monospaced[] = "DejaVu Sans Mono";
    static char proportional[] = "DejaVu Sans";
    return font_type == 4 ? monospaced : proportional;
}

}  // extern "C"

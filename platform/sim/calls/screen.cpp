// The platform's screen: orientation, the working buffer and what is drawn on it;
// panel_updates.cpp pushes it to the panel.
#include <algorithm>

#include "fonts.h"
#include "state.h"

namespace {

// Edges are half-open, so a width is right minus left and boxes that only touch share no pixel.
struct Box {
    int left;
    int top;
    int right;  // one past the last column
    int bottom;
};

// Both ends of a line are drawn, hence the + 1. The ends may come in either order: a line from
// (10, 5) to (3, 5) gives left 3, top 5, right 11, bottom 6.
Box box_of(const sim::Draw_Call& call) {
    if (call.kind == sim::Draw_Call::Kind::Line) {
        return Box{std::min(call.x, call.x2), std::min(call.y, call.y2),
                   std::max(call.x, call.x2) + 1, std::max(call.y, call.y2) + 1};
    }
    return Box{call.x, call.y, call.x + call.w, call.y + call.h};
}

// Equal edges count as covered, so a fill repeated over the same area replaces the earlier one in
// the record.
bool covers(const Box& outer, const Box& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A fill hides whatever lies wholly under it, so the calls of a screen that
// is redrawn row by row without clearing stay those that can be seen.
void record(const sim::Draw_Call& call) {
    std::vector<sim::Draw_Call>& calls = sim::state().calls;
    if (call.kind == sim::Draw_Call::Kind::Fill) {
        const Box fill = box_of(call);
        // The erase comes before the push_back below, otherwise a fill would cover and remove
        // itself. Lines and strings never remove anything, since what is under them can still
        // show.
        calls.erase(std::remove_if(calls.begin(), calls.end(),
                                   [&](const sim::Draw_Call& earlier) {
                                       return covers(fill, box_of(earlier));
                                   }),
                    calls.end());
    }
    calls.push_back(call);
}

// SetOrientation() stores the new orientation before calling this. Both canvases must get the same
// size before the panel is refreshed from them.
void resize_screen() {
    sim::State& s = sim::state();
    s.buffer.resize(sim::screen_width(), sim::screen_height(), s.colour_panel);
    s.pushed.resize(sim::screen_width(), sim::screen_height(), s.colour_panel);
    sim::refresh_panel();
}

}  // namespace

extern "C" {

int ScreenWidth(void) {
    return sim::screen_width();
}
int ScreenHeight(void) {
    return sim::screen_height();
}
int GetOrientation(void) {
    return sim::state().orientation;
}

// A value outside 0 to 3 is ignored, and so is the current one, which leaves the buffers as they
// are.
void SetOrientation(int orientation) {
    sim::State& s = sim::state();
    if (orientation < 0 || orientation > 3 || orientation == s.orientation) return;
    s.orientation = orientation;
    resize_screen();
}

void OpenScreen(void) {
    sim::state().buffer.clear(sim::Colour{WHITE});
}

// The record is emptied together with the pixels, so it doesn't list calls whose drawing is gone.
void ClearScreen(void) {
    sim::State& s = sim::state();
    s.buffer.clear(sim::Colour{WHITE});
    s.calls.clear();
}

void SetClip(int x, int y, int w, int h) {
    sim::state().buffer.set_clip(x, y, w, h);
}

void DrawLine(int x1, int y1, int x2, int y2, int colour) {
    sim::state().buffer.line(x1, y1, x2, y2, sim::Colour{colour});
    sim::Draw_Call call;
    call.kind = sim::Draw_Call::Kind::Line;
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.colour = colour;
    record(call);
}

void FillArea(int x, int y, int w, int h, int colour) {
    sim::state().buffer.fill(x, y, w, h, sim::Colour{colour});
    sim::Draw_Call call;
    call.kind = sim::Draw_Call::Kind::Fill;
    call.x = x;
    call.y = y;
    call.w = w;
    call.h = h;
    call.colour = colour;
    record(call);
}

// Without a font nothing is drawn, but the call is still recorded with its text. With one, the
// measured width and row height go into the record, because box_of() needs them to tell whether a
// later fill hides the string.
void DrawString(int x, int y, const char* text) {
    if (!text) return;
    sim::State& s = sim::state();
    sim::Draw_Call call;
    call.kind = sim::Draw_Call::Kind::String;
    call.x = x;
    call.y = y;
    call.colour = s.font_colour;
    call.text = text;
    if (s.font) {
        s.font->glyphs->draw(s.buffer, x, y, text, sim::Colour{s.font_colour});
        call.font = s.font->label;
        call.w = s.font->glyphs->width(text);
        call.h = s.font->glyphs->row_height();
    }
    record(call);
}

}  // extern "C"

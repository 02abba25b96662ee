// The platform's screen: orientation, the working buffer and what is drawn on it.
#include "fonts.h"
#include "state.h"

namespace {

void record(const sim::Draw_Call& call) {
    sim::state().calls.push_back(call);
}

void resize_screen() {
    sim::State& s = sim::state();
    s.buffer.resize(sim::screen_width(), sim::screen_height());
    s.pushed.resize(sim::screen_width(), sim::screen_height());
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

void SetOrientation(int orientation) {
    sim::State& s = sim::state();
    if (orientation < 0 || orientation > 3 || orientation == s.orientation) return;
    s.orientation = orientation;
    resize_screen();
}

void OpenScreen(void) {
    sim::state().buffer.clear(255);
}

void ClearScreen(void) {
    sim::State& s = sim::state();
    s.buffer.clear(255);
    s.calls.clear();
}

void SoftUpdate(void) {
    sim::State& s = sim::state();
    s.pushed = s.buffer;
    s.frames.push_back(sim::Frame{s.buffer.width(), s.buffer.height(), s.orientation, s.calls});
    if (s.frame_limit > 0 && s.frames.size() > s.frame_limit) {
        s.frames.erase(s.frames.begin(),
                       s.frames.begin() + static_cast<long>(s.frames.size() - s.frame_limit));
    }
    sim::refresh_panel();
    if (s.frame_listener) s.frame_listener(s.frames.back());
}

void DrawLine(int x1, int y1, int x2, int y2, int colour) {
    sim::state().buffer.line(x1, y1, x2, y2, sim::grey_of(colour));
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
    sim::state().buffer.fill(x, y, w, h, sim::grey_of(colour));
    sim::Draw_Call call;
    call.kind = sim::Draw_Call::Kind::Fill;
    call.x = x;
    call.y = y;
    call.w = w;
    call.h = h;
    call.colour = colour;
    record(call);
}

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
        s.font->glyphs->draw(s.buffer, x, y, text, sim::grey_of(s.font_colour));
        call.font = s.font->label;
    }
    record(call);
}

}  // extern "C"

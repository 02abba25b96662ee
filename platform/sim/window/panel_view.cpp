/*
 * Shows the simulated panel in an SDL window. take_panel copies the panel's pixels into colours
 * and marks the texture stale; draw turns that copy into texture bytes, with the flash worked in,
 * and scales it into the rectangle panel_area answers. A later change of the panel therefore stays
 * unseen until take_panel runs again. Points of the mouse or a finger go back through the same
 * rectangle, so a click meets the pixel drawn under it.
 */
#include "panel_view.h"

#include <algorithm>
#include <cmath>

#include "png_writer.h"
#include "sim.h"

namespace sim {

namespace {

// The length of each arm of a mark's cross, in pixels of the renderer's output; it does not grow
// with the zoom.
constexpr int mark_size = 12;

// Rounds to the nearest pixel but gives at least 1, so nothing is asked of SDL with a size of
// zero: 758 at zoom 0.5 is 379, and 1 at zoom 0.2 is 1.
int scaled(int pixels, double zoom) {
    return std::max(static_cast<int>(std::lround(pixels * zoom)), 1);
}

// The largest zoom at which the panel fits the desktop's usable area less the
// window's frame; 1 when the desktop does not say.
double fitting_zoom(int width, int height, int frame_width, int frame_height) {
    SDL_Rect usable;
    // A desktop no larger than the frame would make the zoom zero or negative, so it is treated
    // like one that does not say.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= frame_width ||
        usable.h <= frame_height) {
        return 1.0;
    }
    // The tighter side decides. With 1920 by 1040 usable, a frame 40 high and a panel of 758 by
    // 1024, the height allows 1000 / 1024, about 0.98, and the width about 2.53, so the zoom is
    // 0.98.
    return std::min(static_cast<double>(usable.h - frame_height) / height,
                    static_cast<double>(usable.w - frame_width) / width);
}

struct Window_Frame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The window's frame as the desktop draws it; none while the desktop does not say.
Window_Frame frame_of(SDL_Window* window) {
    Window_Frame frame;
    // SDL takes the borders in the order top, left, bottom, right, which is not the order of the
    // struct's fields.
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
        0) {
        return Window_Frame{};
    }
    return frame;
}

}  // namespace

std::unique_ptr<Panel_View> Panel_View::open(std::optional<double> zoom, const std::string& title,
                                             std::string& why) {
    // The panel is small and grey: drawn in software it keeps the GL drivers, their
    // threads and their allocations out of the simulator. SDL's variables still choose.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // No window exists yet to measure a frame on, so the first fit counts the frame as zero;
    // fit_desktop corrects it later.
    const double chosen = zoom ? *zoom : fitting_zoom(panel_width(), panel_height(), 0, 0);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, scaled(panel_width(), chosen),
                                          scaled(panel_height(), chosen), SDL_WINDOW_RESIZABLE);
    // Without a window the renderer stays null too, so the one test below catches both failures.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        // The reason is read before the window is destroyed, since later SDL calls may replace it.
        why = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<Panel_View> view(new Panel_View(window, renderer, zoom, chosen));
    // The view's size starts at 0 by 0, so this first call sees a new size and makes the texture;
    // until then draw has only the grey ground to show.
    view->take_panel();
    return view;
}

// Inside the initialiser list zoom means the parameter, not the member: an empty one sets
// fits_desktop and leaves fitted_zoom as the zoom.
Panel_View::Panel_View(SDL_Window* window, SDL_Renderer* renderer, std::optional<double> zoom,
                       double fitted_zoom)
    : window(window), renderer(renderer), fits_desktop(!zoom), zoom(zoom ? *zoom : fitted_zoom) {
    // SDL applies this hint when a texture is created, so it has to be set before take_panel makes
    // one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

Panel_View::~Panel_View() {
    // The texture belongs to the renderer and the renderer to the window, so they go in that
    // order.
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

void Panel_View::fit_desktop() {
    const Window_Frame frame = frame_of(window);
    zoom = fitting_zoom(panel_width(), panel_height(), frame.left + frame.right,
                        frame.top + frame.bottom);
    SDL_SetWindowSize(window, scaled(panel_width(), zoom), scaled(panel_height(), zoom));
    // This reads the window's size and so follows the resize.
    keep_on_desktop();
}

void Panel_View::set_title(const std::string& title) {
    SDL_SetWindowTitle(window, title.c_str());
}

std::string Panel_View::title() const {
    return SDL_GetWindowTitle(window);
}

void Panel_View::keep_on_desktop() {
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    const Window_Frame frame = frame_of(window);
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    // Past the right or bottom edge it moves back; a window larger than the desktop
    // keeps its top left corner on it.
    const int kept_x =
        std::max(std::min(x, usable.x + usable.w - w - frame.right), usable.x + frame.left);
    // SDL's position is that of the window's content, so the frame is added at the top and taken
    // off at the bottom. The outer max wins: with 1040 usable from 0, a top border of 30 and none
    // below, a window 900 high at 300 moves to 140, while one 1200 high goes to 30.
    const int kept_y =
        std::max(std::min(y, usable.y + usable.h - h - frame.bottom), usable.y + frame.top);
    if (kept_x != x || kept_y != y) SDL_SetWindowPosition(window, kept_x, kept_y);
}

void Panel_View::set_flash_area(int x, int y, int w, int h, Flash_Look look) {
    flash_area = SDL_Rect{x, y, w, h};
    flash_look = look;
    // The flash is part of the texture's bytes, so a new area or look needs them rebuilt even when
    // the panel has not changed.
    texture_stale = true;
}

void Panel_View::take_panel() {
    const int new_width = panel_width();
    const int new_height = panel_height();
    if (new_width != width || new_height != height) {
        width = new_width;
        height = new_height;
        if (texture) SDL_DestroyTexture(texture);
        // A texture's size is fixed when it is made, so a turned panel needs a new one. RGB24
        // matches the three bytes a pixel that draw fills in.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
        if (fits_desktop) {
            fit_desktop();
        } else {
            SDL_SetWindowSize(window, scaled(width, zoom), scaled(height, zoom));
            keep_on_desktop();
        }
    }
    colours.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows follow one another without gaps: at width 758 the pixel (2, 1) is at 760. draw
            // takes the index apart the same way.
            colours[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                panel_colour(x, y);
        }
    }
    texture_stale = true;
}

void Panel_View::show(bool inverted, const std::vector<Panel_Point>& marks) {
    draw(inverted, marks);
    SDL_RenderPresent(renderer);
}

bool Panel_View::save_png(const std::string& path) {
    // Passing the current flash state keeps a flash in the picture, while the empty list leaves
    // the marks out.
    draw(texture_inverted, {});
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    // The pixels are read before presenting, because SDL does not keep the drawn content
    // dependable after that.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) != 0) {
        return false;
    }
    SDL_RenderPresent(renderer);
    return write_png_file(path, w, h, 3, rgb.data());
}

void Panel_View::draw(bool inverted, const std::vector<Panel_Point>& marks) {
    // The bytes are rebuilt only when the pixels, the flash area or the flash state changed; a
    // call that only moves marks reuses the texture.
    if (texture && (texture_stale || inverted != texture_inverted)) {
        std::vector<uint8_t> rgb(colours.size() * 3);
        for (size_t i = 0; i < colours.size(); ++i) {
            const int x = static_cast<int>(i % static_cast<size_t>(std::max(width, 1)));
            const int y = static_cast<int>(i / static_cast<size_t>(std::max(width, 1)));
            for (int channel = 0; channel < 3; ++channel) {
                // Channel 0 shifts by 16, 1 by 8 and 2 by 0, so 0x112233 gives 0x11, 0x22 and
                // 0x33: red, green, blue.
                const uint8_t value = static_cast<uint8_t>(colours[i] >> (16 - 8 * channel) & 0xff);
                rgb[3 * i + static_cast<size_t>(channel)] =
                    inverted ? flashed_shade(x, y, value) : value;
            }
        }
        SDL_UpdateTexture(texture, nullptr, rgb.data(), width * 3);
        texture_stale = false;
        texture_inverted = inverted;
    }
    SDL_SetRenderDrawColor(renderer, 96, 96, 96, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect area = panel_area();
    if (texture) SDL_RenderCopy(renderer, texture, nullptr, &area);
    SDL_SetRenderDrawColor(renderer, 220, 0, 0, 255);
    for (const Panel_Point& mark : marks) {
        // Multiplying before dividing keeps the whole-number result: mark 100 on a panel 758 wide
        // shown at 379 lands at 50, where dividing first would give 0.
        const int x = area.x + mark.x * area.w / std::max(width, 1);
        const int y = area.y + mark.y * area.h / std::max(height, 1);
        SDL_RenderDrawLine(renderer, x - mark_size, y, x + mark_size, y);
        SDL_RenderDrawLine(renderer, x, y - mark_size, x, y + mark_size);
    }
}

// Works on one colour channel at a time. The four distances to the area's edges are 0 on its
// outermost pixels and negative outside, where the shade is left as it is; an empty area therefore
// changes nothing.
uint8_t Panel_View::flashed_shade(int x, int y, uint8_t shade) const {
    const int left = x - flash_area.x;
    const int top = y - flash_area.y;
    const int right = flash_area.x + flash_area.w - 1 - x;
    const int bottom = flash_area.y + flash_area.h - 1 - y;
    if (left < 0 || top < 0 || right < 0 || bottom < 0) return shade;
    constexpr int frame_width = 3;
    const bool on_frame = std::min(std::min(left, right), std::min(top, bottom)) < frame_width;
    switch (flash_look) {
        case Flash_Look::Inverted:
            return static_cast<uint8_t>(255 - shade);
        case Flash_Look::Washed:
            // Squeezes the range towards the middle: black becomes 64 and white 191.
            return static_cast<uint8_t>(64 + shade / 2);
        case Flash_Look::Framed:
            return on_frame ? 0 : shade;
        case Flash_Look::Dashed:
            // Dashes follow the diagonal sum: on the frame, sums 0 to 7 are black, 8 to 15 keep
            // their shade, and so on.
            return on_frame && (x + y) / 8 % 2 == 0 ? 0 : shade;
    }
    return shade;
}

SDL_Rect Panel_View::panel_area() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // Before a panel is taken, or with no output to draw on, there is no scale to work out, and
    // dividing by the size would fail.
    if (width <= 0 || height <= 0 || w <= 0 || h <= 0) return SDL_Rect{0, 0, w, h};
    // The panel's shape is kept when the window has another.
    const double scale = std::min(static_cast<double>(w) / width, static_cast<double>(h) / height);
    const int shown_w = scaled(width, scale);
    const int shown_h = scaled(height, scale);
    // The space left over is split evenly: a panel of 758 by 1024 in an output of 1000 by 1024
    // starts at x 121.
    return SDL_Rect{(w - shown_w) / 2, (h - shown_h) / 2, shown_w, shown_h};
}

Panel_Point Panel_View::panel_point(int window_x, int window_y) const {
    int window_w = 0;
    int window_h = 0;
    int output_w = 0;
    int output_h = 0;
    SDL_GetWindowSize(window, &window_w, &window_h);
    SDL_GetRendererOutputSize(renderer, &output_w, &output_h);
    // On a screen of high density the renderer has more pixels than the window.
    const double x = window_w > 0 ? static_cast<double>(window_x) * output_w / window_w : 0;
    const double y = window_h > 0 ? static_cast<double>(window_y) * output_h / window_h : 0;
    const SDL_Rect area = panel_area();
    // A point on the grey ground goes to the nearest edge pixel: with the panel shown unscaled
    // from 121, 500 gives 379 and 50 gives 0. The inner max keeps clamp's bounds in order when the
    // size is still 0.
    const auto on_panel = [](double at, int start, int shown, int size) {
        const int point = static_cast<int>(std::floor((at - start) * size / std::max(shown, 1)));
        return std::clamp(point, 0, std::max(size - 1, 0));
    };
    return Panel_Point{on_panel(x, area.x, area.w, width), on_panel(y, area.y, area.h, height)};
}

Panel_Point Panel_View::panel_point_of_touch(float x, float y) const {
    int window_w = 0;
    int window_h = 0;
    SDL_GetWindowSize(window, &window_w, &window_h);
    // A touch at 1.0 comes out one past the window's last pixel; the clamp in panel_point brings
    // it back onto the panel.
    return panel_point(static_cast<int>(x * static_cast<float>(window_w)),
                       static_cast<int>(y * static_cast<float>(window_h)));
}

Panel_Point Panel_View::window_point(Panel_Point on_panel) const {
    int window_w = 0;
    int window_h = 0;
    int output_w = 0;
    int output_h = 0;
    SDL_GetWindowSize(window, &window_w, &window_h);
    SDL_GetRendererOutputSize(renderer, &output_w, &output_h);
    const SDL_Rect area = panel_area();
    // The half aims at the pixel's middle, so that cutting off the fraction still lands on it. At
    // 100 pixels shown as 150, pixel 1 gives 2.25, so 2, which panel_point turns back into 1;
    // without the half it would be 1 and come back as 0.
    const double x = area.x + (on_panel.x + 0.5) * area.w / std::max(width, 1);
    const double y = area.y + (on_panel.y + 0.5) * area.h / std::max(height, 1);
    return Panel_Point{static_cast<int>(x * window_w / std::max(output_w, 1)),
                       static_cast<int>(y * window_h / std::max(output_h, 1))};
}

}  // namespace sim

// The window that shows the panel: scaled by the zoom factor, following the
// panel's size when the orientation changes, flashing as e-ink does on request.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// How a flash shows an update of each kind: a full update inverts its area, a
// greyscale one washes it grey, a monochrome one frames it, A2 frames it dashed.
enum class Flash_Look { Inverted, Washed, Framed, Dashed };

struct Panel_Point {
    int x = 0;
    int y = 0;
};

class Panel_View {
public:
    // SDL's video must be initialised. With no zoom the window fits the desktop's usable
    // height (and width). Null with the reason in why when no window can be made.
    static std::unique_ptr<Panel_View> open(std::optional<double> zoom, const std::string& title,
                                            std::string& why);
    ~Panel_View();
    Panel_View(const Panel_View&) = delete;
    Panel_View& operator=(const Panel_View&) = delete;

    // Without a zoom of the person's the window fits the desktop less its frame, which
    // the desktop tells only once the window is shown.
    void fit_desktop();
    // Takes the panel's pixels and size as they are now. A new size (a turned panel)
    // resizes the window, fitted again to the desktop without a zoom of the person's,
    // and moves it back onto the desktop where it would reach past an edge.
    void take_panel();
    void set_title(const std::string& title);
    std::string title() const;
    // The rectangle of the panel that a flash shows, that of the last update, and how.
    void set_flash_area(int x, int y, int w, int h, Flash_Look look);
    // Draws what was taken, with the flash while flashing, with marks where fingers stand in for
    // a person's (a mirrored finger), and shows it.
    void show(bool inverted, const std::vector<Panel_Point>& marks);
    // Writes what the window shows now as a PNG.
    bool save_png(const std::string& path);

    // A point of the window, or of a touch in [0, 1] of its size, on the panel.
    Panel_Point panel_point(int window_x, int window_y) const;
    Panel_Point panel_point_of_touch(float x, float y) const;
    // The window's point over the middle of a panel pixel.
    Panel_Point window_point(Panel_Point on_panel) const;

    Uint32 window_id() const { return SDL_GetWindowID(window); }

private:
    Panel_View(SDL_Window* window, SDL_Renderer* renderer, std::optional<double> zoom,
               double fitted_zoom);
    void keep_on_desktop();
    void draw(bool inverted, const std::vector<Panel_Point>& marks);
    SDL_Rect panel_area() const;  // where the panel is drawn, its shape kept
    uint8_t flashed_shade(int x, int y, uint8_t shade) const;

    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    bool fits_desktop;  // no zoom of the person's
    double zoom;
    int width = 0;  // of the panel taken
    int height = 0;
    std::vector<int> colours;  // the panel taken, 0xRRGGBB
    bool texture_stale = true;
    bool texture_inverted = false;
    SDL_Rect flash_area{0, 0, 0, 0};
    Flash_Look flash_look = Flash_Look::Inverted;
};

}  // namespace sim

// One of the two screens on the simulator's panel of 758 x 1024, in DejaVu
// Sans Mono 24 with margins of 10, for the panel benchmarks: output taken as
// a poll takes it, redrawn when the screen asks, and the cells whose pixels
// a change touched.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/logger.h"
#include "screen/screen.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"

namespace bench {

constexpr int font_size = 24;
constexpr int margin = 10;
constexpr int key_row = 56;

class Screen_Run {
public:
    // A fresh simulator on the manual clock, the configuration's lines added.
    explicit Screen_Run(const std::string& settings);
    ~Screen_Run();
    Screen_Run(const Screen_Run&) = delete;
    Screen_Run& operator=(const Screen_Run&) = delete;

    int rows() const;
    int cols() const { return (ScreenWidth() - 2 * margin) / cell_width; }
    bool emulated() const { return emulating; }

    // Taken as one poll's output, and drawn when the screen asks for it.
    void output(const std::string& bytes);
    // Long enough for any update after a burst to have gone out.
    void settle();
    Screen& screen() { return *display; }
    // Called after each redraw the platform delivers, with the number of
    // frames pushed before it.
    void after_redraw(std::function<void(std::size_t)> call) { redrawn = std::move(call); }
    void redraw_done(std::size_t frames_before) const {
        if (redrawn) redrawn(frames_before);
    }

    // The cells whose pixels differ in the working buffer from those of
    // `before`, on the grid of the margins.
    long changed_cells(const std::vector<int>& before) const;
    // The same on the grid whose rows start where it counts the fewest: the
    // plain view's rows move with its scrolling, off the grid of the margins.
    long changed_cells_on_rows(const std::vector<int>& before) const;
    long long cell_area() const { return static_cast<long long>(cell_width) * font_size; }

    static std::vector<int> buffer();

private:
    bool cell_differs(const std::vector<int>& before, int row, int col) const;

    Temp_Root root;
    Logger logger;
    Fake_Messenger messenger;
    std::unique_ptr<Screen> display;
    std::function<void(std::size_t)> redrawn;
    bool emulating = false;
    int cell_width = 1;
};

}  // namespace bench

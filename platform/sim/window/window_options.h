// What the window driver takes from the environment:
//   QUENDA_SIM_ZOOM=FACTOR    window pixels per panel pixel, 0.1 to 8 (unset: fit the desktop)
//   QUENDA_SIM_FLASH=1        show each pushed frame in its kind's look for its kind's time
//   QUENDA_SIM_REPLAY=FILE    input to replay through the window's event queue (for tests)
#pragma once

#include <optional>
#include <string>

namespace sim {

struct Window_Options {
    std::optional<double> zoom;
    bool flash = false;
    std::string replay;
};

// Answers false with the reason in why when a value is malformed.
bool read_window_options(Window_Options& options, std::string& why);

// A zoom factor as written in QUENDA_SIM_ZOOM, or none when malformed or out of range.
std::optional<double> parse_zoom(const std::string& text);

}  // namespace sim

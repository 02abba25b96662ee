/*
 * Reads the driver's settings from environment variables and stops at the first malformed one with
 * a message that quotes it.
 */
#include "window_options.h"

#include <cstdlib>

namespace sim {

namespace {

constexpr double smallest_zoom = 0.1;
constexpr double largest_zoom = 8.0;

// An unset variable and an empty one come out the same, so both mean the default.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::optional<double> parse_zoom(const std::string& text) {
    // strtod alone would also take leading spaces, signs, exponents and words such as inf.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double zoom = std::strtod(text.c_str(), &end);
    // The end check refuses what the character check lets through: "1.2.3" stops at the second
    // point, and "." is not read at all.
    if (*end != '\0' || zoom < smallest_zoom || zoom > largest_zoom) return std::nullopt;
    return zoom;
}

bool read_window_options(Window_Options& options, std::string& why) {
    const std::string zoom = variable("QUENDA_SIM_ZOOM");
    if (!zoom.empty()) {
        options.zoom = parse_zoom(zoom);
        if (!options.zoom) {
            why = "QUENDA_SIM_ZOOM '" + zoom + "' is not a factor from 0.1 to 8";
            return false;
        }
    }
    const std::string flash = variable("QUENDA_SIM_FLASH");
    if (flash != "" && flash != "0" && flash != "1") {
        why = "QUENDA_SIM_FLASH '" + flash + "' is not 0 or 1";
        return false;
    }
    options.flash = flash == "1";
    options.replay = variable("QUENDA_SIM_REPLAY");
    return true;
}

}  // namespace sim

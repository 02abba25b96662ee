// InkViewMain: the environment picks the screen and the driver (see loop.h).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "loop.h"

namespace sim {

namespace {

int run_headless(Loop& loop) {
    loop.run_until([&] { return loop.app_ended(); }, -1);
    return 0;
}

const Driver_Registration headless("headless", run_headless);

// Accepts digits, one 'x' and digits again, so 758x1024 passes while 758x, x1024 and 7x5x8 do not.
// Width and height may be changed even when it answers false, as with 0x600.
bool parse_size(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
    const std::string digits = "0123456789";
    if (text.find_first_not_of(digits) != x ||
        text.find_first_not_of(digits, x + 1) != std::string::npos) {
        return false;
    }
    // Five digits at most on each side keep the value within 99999, so std::stoi cannot throw for
    // being out of range.
    if (x > 5 || text.size() - x - 1 > 5) return false;
    width = std::stoi(text.substr(0, x));
    height = std::stoi(text.substr(x + 1));
    return width > 0 && height > 0;
}

[[noreturn]] void refuse(const std::string& why) {
    std::fprintf(stderr, "sim: %s\n", why.c_str());
    std::exit(2);
}

}  // namespace

}  // namespace sim

extern "C" void InkViewMain(iv_handler handler) {
    int width = 758;
    int height = 1024;
    if (const char* screen = std::getenv("QUENDA_SIM_SCREEN")) {
        if (!sim::parse_size(screen, width, height)) {
            sim::refuse(std::string("QUENDA_SIM_SCREEN '") + screen + "' is not WIDTHxHEIGHT");
        }
    }
    const char* named = std::getenv("QUENDA_SIM_DRIVER");
    // An empty QUENDA_SIM_DRIVER counts as unset, while QUENDA_SIM_SCRIPT selects the script
    // driver by merely being set, even to nothing.
    const std::string name = named && *named                    ? named
                             : std::getenv("QUENDA_SIM_SCRIPT") ? "script"
                                                                : "headless";
    const sim::Driver driver = sim::find_driver(name);
    if (!driver) sim::refuse("no simulator driver '" + name + "' in this library");
    if (const int refused = sim::check_driver(name)) std::exit(refused);

    sim::reset(width, height);
    int status = 0;
    {
        // The loop lives in its own block so that it is destroyed before the std::exit below,
        // which does not run the destructors of local objects.
        sim::Loop loop(handler);
        loop.start();
        status = driver(loop);
        loop.finish();
    }
    if (status != 0) std::exit(status);
}

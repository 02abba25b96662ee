#include "core/failure_box.h"

#include <chrono>

#include "inkview.h"

namespace {

const char* const failure_title = "The shell failed";
constexpr int failure_box_ms = 5000;
// A Message that took this long held the application until the box closed.
constexpr std::chrono::milliseconds blocked{250};
const char* const close_timer = "quenda_close";

void close_after_box() {
    CloseApp();
}

}  // namespace

// The framework's Message may return at once, the box staying up for its
// time, or only once the box has closed (its time up, or tapped): closing at
// once after a Message that held the application, and otherwise when the
// box's time is up, closes after the box either way.
void Failure_Box::show(const std::string& reason) {
    const auto before = std::chrono::steady_clock::now();
    Message(ICON_ERROR, failure_title, reason.c_str(), failure_box_ms);
    if (std::chrono::steady_clock::now() - before >= blocked) {
        CloseApp();
        return;
    }
    waiting = true;
    SetWeakTimer(close_timer, close_after_box, failure_box_ms);
}

bool Failure_Box::close_on(int event_type) {
    if (!waiting || (event_type != EVT_POINTERUP && event_type != EVT_KEYRELEASE)) return false;
    waiting = false;
    CloseApp();
    return true;
}

/*
 * Keeps named one-shot timers in an unsorted vector and scans it for the earliest. A name is held
 * at most once, and take_due removes a timer before its handler can run, so the handler may set
 * the same name again.
 */
#include "timers.h"

#include <algorithm>

namespace sim {

namespace {

bool earlier(const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
}

}  // namespace

void Timer_Queue::set(const std::string& name, iv_timerproc handler, long due) {
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& timer) { return timer.name == name; }),
                 timers.end());
    // Each set takes a new order number. With A and B both due at 100, setting A again for 100
    // puts it behind B.
    timers.push_back(Timer{name, handler, due, next_order++});
}

bool Timer_Queue::pending(const std::string& name) const {
    return std::any_of(timers.begin(), timers.end(),
                       [&](const Timer& timer) { return timer.name == name; });
}

std::optional<long> Timer_Queue::due(const std::string& name) const {
    const auto found = std::find_if(timers.begin(), timers.end(),
                                    [&](const Timer& timer) { return timer.name == name; });
    if (found == timers.end()) return std::nullopt;
    return found->due;
}

std::optional<long> Timer_Queue::next_due() const {
    if (timers.empty()) return std::nullopt;
    return std::min_element(timers.begin(), timers.end(), earlier)->due;
}

std::optional<Timer> Timer_Queue::take_due(long now) {
    auto first = std::min_element(timers.begin(), timers.end(), earlier);
    // The end test comes first because an empty queue has no element to read. A timer due exactly
    // at now is taken.
    if (first == timers.end() || first->due > now) return std::nullopt;
    // Copied out first, since erase invalidates the iterator.
    Timer timer = *first;
    timers.erase(first);
    return timer;
}

}  // namespace sim

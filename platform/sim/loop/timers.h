// The application's weak timers, each fired once at its due time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "inkview.h"

namespace sim {

struct Timer {
    std::string name;
    iv_timerproc handler = nullptr;
    long due = 0;
    long order = 0;  // breaks ties between timers due at the same time
};

class Timer_Queue {
public:
    void set(const std::string& name, iv_timerproc handler, long due);  // replaces one of that name
    bool pending(const std::string& name) const;
    std::optional<long> due(const std::string& name) const;
    std::optional<long> next_due() const;
    // Removes and answers the earliest timer due at or before now.
    std::optional<Timer> take_due(long now);
    void clear() { timers.clear(); }

private:
    std::vector<Timer> timers;
    long next_order = 0;
};

}  // namespace sim

// An application that only records what the platform delivers to it.
#pragma once

#include <string>
#include <vector>

#include "inkview.h"

// Keeps the events a handler received and the names of timers that fired in two function-local
// statics. They last for the whole process and are shared by all includers, so forget_everything
// must run before a test that counts entries.
struct Delivered {
    int type;
    int par1;
    int par2;
};

inline std::vector<Delivered>& delivered() {
    static std::vector<Delivered> events;
    return events;
}

inline std::vector<std::string>& fired() {
    static std::vector<std::string> timers;
    return timers;
}

inline int count_of(int type) {
    int count = 0;
    for (const Delivered& event : delivered()) count += event.type == type;
    return count;
}

inline int record_event(int type, int par1, int par2) {
    delivered().push_back(Delivered{type, par1, par2});
    return type == EVT_KEYRELEASE ? 1 : 0;
}

inline void forget_everything() {
    delivered().clear();
    fired().clear();
}

// Keeps the reader from standby as keep_awake asks: while a command runs,
// for the whole session, or never; the platform is told only of a change.
#pragma once

#include "config/config.h"

class Standby_Guard {
public:
    explicit Standby_Guard(Keep_Awake mode) : mode(mode) {}
    // Allows standby again if it was kept off.
    ~Standby_Guard();
    Standby_Guard(const Standby_Guard&) = delete;
    Standby_Guard& operator=(const Standby_Guard&) = delete;

    // Whether a command runs now; with always, any answer keeps the reader awake.
    void update(bool command_running);
    bool preventing() const { return prevented; }

private:
    Keep_Awake mode;
    bool prevented = false;
};

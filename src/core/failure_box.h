// The framework's message box that says why the shell failed, and the
// application's close after it.
#pragma once

#include <string>

class Failure_Box {
public:
    // Shows the box and closes the application once it is gone.
    void show(const std::string& reason);
    // While the box is up, a tap or a key closes at once: true when this event did.
    bool close_on(int event_type);

private:
    bool waiting = false;
};

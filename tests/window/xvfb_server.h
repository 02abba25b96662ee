// An X server of its own for a test: Xvfb on a display number it picks itself.
#pragma once

#include <sys/types.h>

#include <string>

class Xvfb_Server {
public:
    // Whether Xvfb can be found on the PATH.
    static bool installed();

    // Starts the server and waits for it to take connections; display() is empty
    // when it did not come up, with the reason in why().
    Xvfb_Server();
    ~Xvfb_Server();
    Xvfb_Server(const Xvfb_Server&) = delete;
    Xvfb_Server& operator=(const Xvfb_Server&) = delete;

    const std::string& display() const { return name; }
    const std::string& why() const { return reason; }

private:
    pid_t pid = -1;
    std::string name;
    std::string reason;
};

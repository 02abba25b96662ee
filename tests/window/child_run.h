// Runs a program to its end, or kills it at a deadline.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct Child_Run {
    bool started = false;
    bool timed_out = false;  // killed at the deadline
    int status = -1;         // its exit status, or 128 and the signal that ended it
};

// The program gets this environment added to the test's, and writes its standard
// output and error into the log file.
Child_Run run_child(const std::vector<std::string>& command,
                    const std::vector<std::string>& environment, const std::string& log,
                    std::chrono::milliseconds deadline);

// Runs a program to its end, or kills it at a deadline.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct Child_Run {
    bool finished = false;  // false: it was killed at the deadline, or could not start
    int status = -1;        // its exit status when it finished
};

// The program gets this environment added to the test's, and writes its standard
// output and error into the log file.
Child_Run run_child(const std::vector<std::string>& command,
                    const std::vector<std::string>& environment, const std::string& log,
                    std::chrono::milliseconds deadline);

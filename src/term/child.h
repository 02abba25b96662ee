// The last steps in the child, shared by both ways of starting the shell.
// Between fork and exec the child may call only functions that are safe in a
// signal handler: no allocation, no streams, no locale. So everything it
// needs is made before the fork: its messages, the programs to try and the
// highest descriptor to close.
#pragma once

#include <string>
#include <vector>

namespace term_child {

class Plan {
public:
    // log_fd is the log file's descriptor, or -1 to lose the child's messages.
    Plan(const std::string& shell, int log_fd);

    // Logs what failed at error level, followed by the description of the
    // current errno, in one write.
    void report(const char* what) const;
    // Closes every descriptor above standard input, output and error.
    void close_other_descriptors() const;
    // Replaces the process by the interactive shell, found as execlp would
    // find it; returns only on failure.
    void exec_shell() const;

private:
    std::string shell;
    std::vector<std::string> programs;  // the paths to try, in order
    std::vector<std::string> error_texts;
    int log_fd;
    int descriptor_limit;
};

}  // namespace term_child

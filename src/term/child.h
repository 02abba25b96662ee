// The last steps in the child, shared by both ways of starting the shell.
// Between fork and exec the child may call only functions that are safe in a
// signal handler: no allocation, no streams, no locale. So everything it
// needs is made before the fork: its messages, the programs to try and the
// highest descriptor to close.
//
// What fails in the child goes back to the parent through a pipe that closes
// on exec: the parent reads until the end of the pipe, which comes either
// with the shell running or with the child's one report of why it does not.
#pragma once

#include <string>
#include <vector>

namespace term_child {

// Closes the descriptors from first to last, safely in a forked child.
void close_descriptors(int first, int last);

class Plan {
public:
    explicit Plan(const std::string& shell);
    ~Plan();
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;

    // In the child: sends what failed, followed by the description of the
    // current errno, to the parent in one write.
    void report(const char* what) const;
    // Closes every descriptor above standard input, output and error, but
    // the one the report goes through.
    void close_other_descriptors() const;
    // Replaces the process by the interactive shell, found as execlp would
    // find it; on failure reports why and returns.
    void exec_shell() const;

    // In the parent, after the fork: waits until the shell runs, answering
    // an empty string, or until the child reports why it does not.
    std::string child_failure();

private:
    void report_error(const char* what, int error) const;
    void close_report_end();

    std::string shell;
    std::vector<std::string> programs;  // the paths to try, in order
    std::vector<std::string> error_texts;
    std::string exec_failure;  // what the report says when no program could be run
    int descriptor_limit;
    int report_read;   // the parent's end, or -1
    int report_write;  // the child's end, or -1
};

}  // namespace term_child

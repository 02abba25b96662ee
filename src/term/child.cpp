/*
 * Prepares all that a child process needs to become the shell, and tells the parent why it could
 * not. The constructor gathers the paths to try, the error texts and a pipe, so that closing
 * descriptors, running the shell and reporting need no memory allocated in the child. Both pipe
 * ends close on exec: a shell that starts leaves the pipe empty, and one that fails leaves a line
 * in it, which child_failure reads until the last write end is closed.
 */
#include "term/child.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace term_child {

namespace {

const int described_errors = 256;
const char* const default_search_path = "/bin:/usr/bin";
const char* const script_shell = "/bin/sh";

// The paths execlp would try for the name: the name itself when it holds a
// slash, else each directory of PATH in turn.
std::vector<std::string> programs_for(const std::string& name) {
    if (name.find('/') != std::string::npos) return {name};
    const char* path = std::getenv("PATH");
    const std::string search = path != nullptr ? path : default_search_path;
    std::vector<std::string> programs;
    // An empty entry stands for the current directory: for "sh", a PATH of "/bin::/usr/bin" gives
    // "/bin/sh", "./sh" and "/usr/bin/sh".
    size_t start = 0;
    for (;;) {
        const size_t colon = search.find(':', start);
        const std::string directory =
            search.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        programs.push_back((directory.empty() ? "." : directory) + "/" + name);
        if (colon == std::string::npos) return programs;
        start = colon + 1;
    }
}

// Appends text to line, within capacity; answers the new length.
size_t append(char* line, size_t length, size_t capacity, const char* text) {
    // Text that does not fit is cut short, and no zero byte is added; length must not exceed
    // capacity, or the subtraction wraps round.
    const size_t count = std::min(std::strlen(text), capacity - length);
    std::memcpy(line + length, text, count);
    return length + count;
}

// A process started without standard descriptors gets its pipe there, where
// the child's dup2 would replace it: such an end is moved above them.
int above_standard_descriptors(int fd) {
    if (fd > 2) return fd;
    // The copy has to close on exec as well, or a running shell would keep the pipe open and
    // child_failure would go on waiting. A failure gives -1, which the plan takes as having no
    // write end.
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    close(fd);
    return moved;
}

}  // namespace

void close_descriptors(int first, int last) {
    if (first > last) return;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // A kernel without this call makes it fail, and the loop below then closes them one by one.
    if (close_range(static_cast<unsigned>(first), static_cast<unsigned>(last), 0) == 0) return;
#endif
    for (int fd = first; fd <= last; ++fd) close(fd);
}

Plan::Plan(const std::string& shell)
    : shell(shell),
      programs(programs_for(shell)),
      exec_failure("Can't run shell '" + shell + "': "),
      descriptor_limit(getdtablesize()),
      report_read(-1),
      report_write(-1) {
    for (int error = 0; error < described_errors; ++error) {
        error_texts.push_back(std::strerror(error));
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
        report_read = ends[0];
        report_write = above_standard_descriptors(ends[1]);
    }
}

Plan::~Plan() {
    close_report_end();
    if (report_read >= 0) close(report_read);
}

void Plan::close_report_end() {
    if (report_write >= 0) close(report_write);
    report_write = -1;
}

void Plan::report(const char* what) const {
    report_error(what, errno);
}

void Plan::report_error(const char* what, int error) const {
    if (report_write < 0) return;
    const char* description = error >= 0 && error < described_errors
                                  ? error_texts[static_cast<size_t>(error)].c_str()
                                  : "Unknown error";
    char line[512];
    const size_t capacity = sizeof line;
    size_t length = append(line, 0, capacity, what);
    length = append(line, length, capacity, description);
    // Tried again only when a signal came before anything was written. At most 512 bytes go out,
    // few enough for a pipe to take in one piece.
    while (write(report_write, line, length) < 0 && errno == EINTR) {
    }
}

void Plan::close_other_descriptors() const {
    const int last = descriptor_limit - 1;
    // The report's end has to outlive this, as exec_shell still needs it. Were it 3, the first
    // range below would be 3 to 2, which closes nothing, and the second would start at 4.
    if (report_write < 3) {
        close_descriptors(3, last);
        return;
    }
    close_descriptors(3, report_write - 1);
    close_descriptors(report_write + 1, last);
}

void Plan::exec_shell() const {
    char* const arguments[] = {const_cast<char*>(shell.c_str()), const_cast<char*>("-i"), nullptr};
    // As execlp does: a program found but refused tells more than the
    // directories where it is not.
    int error = ENOENT;
    for (const std::string& program : programs) {
        execve(program.c_str(), arguments, environ);
        // A script without its interpreter line runs under the standard shell.
        if (errno == ENOEXEC) {
            char* const script_arguments[] = {const_cast<char*>(script_shell),
                                              const_cast<char*>(program.c_str()),
                                              const_cast<char*>("-i"), nullptr};
            execve(script_shell, script_arguments, environ);
        }
        // execve returns only when it fails, so each round leaves an error. EACCES, once met, is
        // kept: ENOENT, EACCES, ENOENT in turn report EACCES.
        if (error != EACCES) error = errno;
    }
    report_error(exec_failure.c_str(), error);
}

std::string Plan::child_failure() {
    // The parent's own copy of the write end goes first; while it stayed open, the read below
    // would never meet the end. The call then blocks until the child has run the shell or exited.
    close_report_end();
    std::string failure;
    if (report_read < 0) return failure;
    char buffer[512];
    for (;;) {
        const ssize_t count = read(report_read, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        failure.append(buffer, static_cast<size_t>(count));
    }
    return failure;
}

}  // namespace term_child

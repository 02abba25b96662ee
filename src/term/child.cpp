#include "term/child.h"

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
    const size_t count = std::min(std::strlen(text), capacity - length);
    std::memcpy(line + length, text, count);
    return length + count;
}

}  // namespace

Plan::Plan(const std::string& shell, int log_fd)
    : shell(shell),
      programs(programs_for(shell)),
      log_fd(log_fd),
      descriptor_limit(getdtablesize()) {
    for (int error = 0; error < described_errors; ++error) {
        error_texts.push_back(std::strerror(error));
    }
}

void Plan::report(const char* what) const {
    const int error = errno;
    if (log_fd < 0) return;
    const char* description = error >= 0 && error < described_errors
                                  ? error_texts[static_cast<size_t>(error)].c_str()
                                  : "Unknown error";
    char line[512];
    const size_t capacity = sizeof line - 1;
    size_t length = append(line, 0, capacity, "ERROR: ");
    length = append(line, length, capacity, what);
    length = append(line, length, capacity, description);
    line[length++] = '\n';
    while (write(log_fd, line, length) < 0 && errno == EINTR) {
    }
}

void Plan::close_other_descriptors() const {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    if (close_range(3, ~0U, 0) == 0) return;
#endif
    for (int fd = 3; fd < descriptor_limit; ++fd) close(fd);
}

void Plan::exec_shell() const {
    char* const arguments[] = {const_cast<char*>(shell.c_str()), const_cast<char*>("-i"), nullptr};
    for (const std::string& program : programs) {
        execve(program.c_str(), arguments, environ);
        // A script without its interpreter line runs under the standard shell.
        if (errno == ENOEXEC) {
            char* const script_arguments[] = {const_cast<char*>(script_shell),
                                              const_cast<char*>(program.c_str()),
                                              const_cast<char*>("-i"), nullptr};
            execve(script_shell, script_arguments, environ);
        }
    }
}

}  // namespace term_child

/*
 * Stands between the program under test and a handful of system calls, so that a test can make a
 * chosen call fail or observe what passes through. A test sets a plan, and each wrapper that can
 * fail asks fails_now before it hands the call to the real function. The state lives in plain
 * globals, which a forked child receives as a copy, so plans and recordings must be set before the
 * fork. Process ids tell the two sides apart afterwards, and a file carries the child's notes
 * back.
 */
#include "term/system_call_seam.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <fstream>
#include <string>

namespace {

Planned_Failure planned;
pid_t planning_process = 0;
// Counts just the calls that match the plan in both kind and process, so a plan for the child
// still starts from zero after the fork.
int matching_calls = 0;
pid_t forked_child = 0;
int recorded_fd = -1;
std::vector<Read_Result> reads;
std::string child_writes_path;
pid_t child_writes_recorder = 0;

// Lets exactly one call fail. With on_call 3 the first two matching calls raise the count and
// pass, the third sets errno and fails, and later ones pass again because the count has moved on.
bool fails_now(Failing_Call call) {
    if (planned.call != call) return false;
    // A process id other than the planner's means the code runs in a child. The call is skipped,
    // uncounted, when that is not the side the plan names.
    if ((getpid() != planning_process) != planned.in_child) return false;
    if (++matching_calls != planned.on_call) return false;
    errno = planned.error;
    return true;
}

}  // namespace

void plan_failure(const Planned_Failure& failure) {
    planned = failure;
    planning_process = getpid();
    matching_calls = 0;
}

void clear_failure() {
    planned = Planned_Failure{};
}

pid_t last_forked_child() {
    return forked_child;
}

void PrintTo(const Read_Result& read, std::ostream* out) {
    *out << "{" << read.result << ", errno " << read.error << "}";
}

void record_child_writes(const std::string& path) {
    child_writes_path = path;
    child_writes_recorder = getpid();
}

// Reads one number per line until the text ends. A file that cannot be opened gives an empty list.
std::vector<size_t> child_write_sizes(const std::string& path) {
    std::vector<size_t> sizes;
    std::ifstream notes(path);
    size_t size = 0;
    while (notes >> size) sizes.push_back(size);
    return sizes;
}

void record_reads(int fd) {
    recorded_fd = fd;
    reads.clear();
}

// The results stay available through recorded_reads() until the next record_reads() clears them.
void stop_recording_reads() {
    recorded_fd = -1;
}

const std::vector<Read_Result>& recorded_reads() {
    return reads;
}

extern "C" {

// These names follow the linker's --wrap option: calls to fork arrive at __wrap_fork, and
// __real_fork leads to the library's own function.
pid_t __real_fork();
pid_t __real_setsid();
int __real_ioctl(int fd, unsigned long request, ...);
int __real_dup2(int from, int to);
int __real_pipe(int ends[2]);
int __real_fcntl(int fd, int command, ...);
ssize_t __real_read(int fd, void* buffer, size_t count);
ssize_t __real_write(int fd, const void* buffer, size_t count);
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);

pid_t __wrap_fork() {
    if (fails_now(Failing_Call::fork)) return -1;
    const pid_t child = __real_fork();
    // Only the parent sees a positive result, so the child keeps the value it inherited.
    if (child > 0) forked_child = child;
    return child;
}

pid_t __wrap_setsid() {
    if (fails_now(Failing_Call::setsid)) return -1;
    return __real_setsid();
}

int __wrap_ioctl(int fd, unsigned long request, ...) {
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    // The request is compared first, so other ioctl calls do not count towards the planned one.
    if (request == TIOCSCTTY && fails_now(Failing_Call::set_controlling_terminal)) return -1;
    return __real_ioctl(fd, request, argument);
}

int __wrap_dup2(int from, int to) {
    if (fails_now(Failing_Call::dup2)) return -1;
    return __real_dup2(from, to);
}

int __wrap_pipe(int ends[2]) {
    if (fails_now(Failing_Call::pipe)) return -1;
    return __real_pipe(ends);
}

int __wrap_fcntl(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (command == F_GETFL && fails_now(Failing_Call::get_status_flags)) return -1;
    if (command == F_SETFL && fails_now(Failing_Call::set_status_flags)) return -1;
    return __real_fcntl(fd, command, argument);
}

ssize_t __wrap_read(int fd, void* buffer, size_t count) {
    const ssize_t result = __real_read(fd, buffer, count);
    // Saved at once, because growing the vector may change errno, which the caller still needs to
    // see as the read left it.
    const int error = errno;
    if (fd == recorded_fd) reads.push_back({result, result < 0 ? error : 0});
    errno = error;
    return result;
}

ssize_t __wrap_write(int fd, const void* buffer, size_t count) {
    if (fails_now(Failing_Call::write)) return -1;
    // Notes the size of writes made outside the process that began the recording. A write that
    // fails by plan has returned before this and leaves no note.
    if (!child_writes_path.empty() && getpid() != child_writes_recorder) {
        const int notes = open(child_writes_path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
        const std::string note = std::to_string(count) + "\n";
        // Goes to the real write, since the wrapped one would note this note as well and call
        // itself without end.
        __real_write(notes, note.data(), note.size());
        close(notes);
    }
    return __real_write(fd, buffer, count);
}

int __wrap_fsync(int fd) {
    if (fails_now(Failing_Call::fsync)) return -1;
    return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to) {
    if (fails_now(Failing_Call::rename)) return -1;
    return __real_rename(from, to);
}

}  // extern "C"

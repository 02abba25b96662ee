// The seam of the start-failure, read and history-file tests: their binary is
// linked with fork, setsid, ioctl, dup2, pipe, fcntl, read, write, fsync and
// rename wrapped. Each wrapper makes
// the real call unless the planned failure names it; then it fails with the
// planned errno instead.
#pragma once

#include <sys/types.h>

#include <ostream>
#include <string>
#include <vector>

enum class Failing_Call {
    none,
    fork,
    setsid,
    set_controlling_terminal,  // ioctl with TIOCSCTTY
    dup2,
    pipe,
    get_status_flags,  // fcntl with F_GETFL
    set_status_flags,  // fcntl with F_SETFL
    write,
    fsync,
    rename,
};

struct Planned_Failure {
    Failing_Call call = Failing_Call::none;
    int error = 0;
    bool in_child = false;  // fail only in a process forked after the plan was made
    int on_call = 1;        // which of the matching calls fails, counted from 1
};

// Calls are counted from the plan on, in this process and, apart, in each child.
void plan_failure(const Planned_Failure& failure);
void clear_failure();

// The last child that the wrapped fork made, or 0.
pid_t last_forked_child();

struct Read_Result {
    ssize_t result;
    int error;  // errno when the result is negative, else 0

    bool operator==(const Read_Result& other) const {
        return result == other.result && error == other.error;
    }
};

void PrintTo(const Read_Result& read, std::ostream* out);

// Notes the size of every write that a process forked after this call makes,
// one line each, in the file at path; an empty path stops it.
void record_child_writes(const std::string& path);
// The sizes noted in that file, in order.
std::vector<size_t> child_write_sizes(const std::string& path);

// Records every read of that descriptor, until stop_recording_reads.
void record_reads(int fd);
void stop_recording_reads();
const std::vector<Read_Result>& recorded_reads();

// The shell processes this test process has started, seen through /proc.
#pragma once

#include <sys/types.h>

#include <set>

// Children of this process that have a controlling terminal.
std::set<pid_t> children_with_terminal();

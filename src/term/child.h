// The last steps in the child, shared by both ways of starting the shell.
#pragma once

#include <string>

namespace term_child {

// Closes every descriptor above standard input, output and error.
void close_other_descriptors();

// Replaces the process by the interactive shell; returns only on failure.
void exec_shell(const std::string& shell);

}  // namespace term_child

// The guard of the shell's session: a small process, forked when the shell
// has started, that outlives the terminal however the terminal ends (a
// SIGKILL from the task manager or the kernel out of memory included) and
// then ends the session as the terminal's own exit does, so that no job the
// shell started lives on where nobody can reach it.
//
// The guard waits on a pipe whose writing end only the terminal holds: the
// end of the pipe is the end of the terminal. It is its own session's leader
// and init's child, so that neither a signal to the terminal's group nor the
// terminal's handling of SIGCHLD touches it.
#pragma once

#include <sys/types.h>

#include <chrono>

namespace session_guard {

// Starts the guard of the session that shell leads. Answers the descriptor
// the terminal keeps open while it runs, or -1 when no guard could start.
int start(pid_t shell, std::chrono::milliseconds grace);

}  // namespace session_guard

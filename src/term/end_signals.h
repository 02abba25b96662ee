// SIGTERM and SIGHUP (the reader's task manager, a battery running out) end
// the terminal as its Exit does, history written and shell ended. The
// handler only notes the request; the next poll of the shell's output, on the
// platform's loop, acts on it, since the platform offers no way to wake its
// loop from a signal.
#pragma once

namespace end_signals {

// A second signal of either kind ends the process at once, as by default.
void install();
// The signal that asked for the end, or 0.
int requested();
// Forgets a request, for a process that goes on after acting on one.
void clear();

}  // namespace end_signals

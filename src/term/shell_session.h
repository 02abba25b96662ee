// The processes of the shell's session: the shell, which leads it (its child
// calls setsid on a pseudo-terminal and on pipes alike), and every job it
// started, in the shell's process group or in groups of their own. A process
// that made a session of its own has left it.
#pragma once

#include <sys/types.h>

#include <chrono>

namespace shell_session {

// Ends the session as closing a terminal does: SIGHUP, with SIGCONT so that a
// stopped job hears it, to each of its process groups; then, after the grace
// or as soon as none is left, SIGKILL to the groups still there. The shell,
// when it is this process's child, is reaped. Nothing outside the session is
// signalled. Safe in a forked child: it allocates nothing.
void hang_up(pid_t shell, std::chrono::milliseconds grace);

}  // namespace shell_session

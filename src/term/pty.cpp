// The pseudo-terminal channel: the master in this process, the slave as the
// child's controlling terminal.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>

#include "config/logger.h"
#include "term/child.h"
#include "term/shell_channel.h"

Shell_Channel::Opened_Pty Shell_Channel::open_master_pty() {
    Opened_Pty pty;
    // O_NOCTTY keeps the terminal from becoming this process's own; O_NONBLOCK makes a read with
    // nothing to give return EAGAIN instead of waiting.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0) {
        // Only this error leads to pipes; any other leaves the outcome at failed, and open() gives
        // up.
        if (errno == EACCES) {
            logger.info() << "posix_openpt() failed due to permission "
                          << "issues, trying to use pipes" << std::endl;
            pty.outcome = Pty_Outcome::refused;
            return pty;
        }
        log_failure("posix_openpt() failed: ");
        return pty;
    }

    const char* failed = nullptr;
    // The chain stops at the first failure, so errno still belongs to the call named in the
    // message.
    if (grantpt(master) < 0) {
        failed = "grantpt() failed: ";
    } else if (unlockpt(master) < 0) {
        failed = "unlockpt() failed: ";
    } else if (const char* name = ptsname(master)) {
        // ptsname() may reuse its buffer, so the name is copied at once.
        pty.slave_name = name;
    } else {
        failed = "ptsname() failed: ";
    }

    if (failed) {
        // Logged before the close, which could change errno.
        log_failure(failed);
        ::close(master);
        return pty;
    }
    pty.outcome = Pty_Outcome::opened;
    pty.master = master;
    return pty;
}

// Called before the fork, so that the shell finds these settings from its start.
bool Shell_Channel::set_echo(int master, bool on) {
    termios attributes{};
    if (tcgetattr(master, &attributes) < 0) {
        log_failure("tcgetattr() failed: ");
        return false;
    }
    // Without the echo the screen shows each command itself, and wants bare line
    // feeds.
    if (!on) {
        attributes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // Without ONLCR a program's "\n" arrives as "\n" and not as "\r\n".
        attributes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    }
    if (tcsetattr(master, TCSANOW, &attributes) < 0) {
        log_failure("tcsetattr() failed: ");
        return false;
    }
    return true;
}

// Returns only on failure, with the report already sent; the caller then ends the child.
void Shell_Channel::setup_child(const std::string& slave_name, const term_child::Plan& plan) {
    // Has to come first: only a session leader without a controlling terminal can take one with
    // TIOCSCTTY.
    if (setsid() < 0) {
        plan.report("setsid failed: ");
        return;
    }
    const int slave = ::open(slave_name.c_str(), O_RDWR);
    if (slave < 0) {
        plan.report("open() for slave failed: ");
        return;
    }
    if (ioctl(slave, TIOCSCTTY, 0) < 0) {
        // Kept across the close, since report() describes the current errno.
        const int error = errno;
        ::close(slave);
        errno = error;
        plan.report("ioctl() with TIOCSCTTY failed: ");
        return;
    }
    for (int target = 0; target <= 2; ++target) {
        if (dup2(slave, target) != target) {
            const int error = errno;
            ::close(slave);
            errno = error;
            plan.report("dup2() failed: ");
            return;
        }
    }
    // The slave's first descriptor goes here as well; the copies at 0 to 2 keep the terminal open
    // for the shell.
    plan.close_other_descriptors();
    plan.exec_shell();
}

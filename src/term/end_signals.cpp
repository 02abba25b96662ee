/*
 * Notes the number of a caught SIGTERM or SIGHUP in one flag, which is polled and cleared outside
 * the handler.
 */
#include "term/end_signals.h"

#include <signal.h>

namespace end_signals {

namespace {

volatile sig_atomic_t end_requested = 0;

void note_request(int signal) {
    end_requested = signal;
}

}  // namespace

void install() {
    struct sigaction action {};
    action.sa_handler = note_request;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets interrupted system calls that can be restarted go on.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

int requested() {
    return end_requested;
}

void clear() {
    end_requested = 0;
}

}  // namespace end_signals

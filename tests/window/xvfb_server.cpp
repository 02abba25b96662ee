/*
 * Runs Xvfb as a child process for as long as the object lives. The constructor forks it with one
 * end of a pipe, over which it reports its display number; that ends up in name, or a failure in
 * reason. The destructor stops and reaps the child.
 */
#include "xvfb_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace {

constexpr int start_deadline_ms = 20000;

std::string find_on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/" + program;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

}  // namespace

bool Xvfb_Server::installed() {
    return !find_on_path("Xvfb").empty();
}

Xvfb_Server::Xvfb_Server() {
    const std::string program = find_on_path("Xvfb");
    int ready[2];
    if (program.empty() || pipe(ready) != 0) {
        reason = "Xvfb cannot be started";
        return;
    }
    pid = fork();
    if (pid == 0) {
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
              "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's copy closed, read() reports the end as soon as the child dies, instead of
    // waiting out the deadline.
    close(ready[1]);
    // Xvfb writes the number of its display once it takes connections.
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    // The number may come in pieces, so reading goes on to the newline: "99\n" gives ":99".
    while (number.find('\n') == std::string::npos && poll(&wait, 1, start_deadline_ms) > 0) {
        char chunk[32];
        const ssize_t got = read(ready[0], chunk, sizeof chunk);
        if (got <= 0) break;
        number.append(chunk, static_cast<size_t>(got));
    }
    close(ready[0]);
    const size_t end = number.find('\n');
    if (pid < 0 || end == std::string::npos || end == 0) {
        reason = "Xvfb did not say which display it serves";
        return;
    }
    name = ":" + number.substr(0, end);
}

Xvfb_Server::~Xvfb_Server() {
    // Without a child pid is -1, and kill(-1) would signal every process this user may signal.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

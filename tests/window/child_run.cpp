/*
 * Forks, points the child's output at the log and executes the command there, while the parent
 * polls every 10 ms until the child ends or the deadline passes.
 */
#include "child_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

Child_Run run_child(const std::vector<std::string>& command,
                    const std::vector<std::string>& environment, const std::string& log,
                    std::chrono::milliseconds deadline) {
    Child_Run run;
    if (command.empty()) return run;
    const pid_t pid = fork();
    if (pid < 0) return run;
    run.started = true;
    if (pid == 0) {
        // Set in the child, so the caller's own environment stays as it was; putenv keeps the
        // pointer itself, which stays valid up to the exec.
        for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails, so the caller sees a started run with status 127; _exit
        // skips the exit handlers and buffered output inherited through the fork.
        _exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= until) {
            kill(pid, SIGKILL);
            // Reaps the killed child so that no zombie is left; run.status keeps its -1.
            waitpid(pid, &status, 0);
            run.timed_out = true;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child ended by signal 6 gives 134.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// A library built by GCC, loaded into the terminal's process as the
// framework's own is on the reader: as it loads, it throws and catches an
// exception inside itself and ends a thread with pthread_exit, both of which
// run GCC's unwinder over its own frames. It says so on standard error.
#include <pthread.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

void say(const std::string& text) {
    const std::string line = "gcc library: " + text + "\n";
    if (write(STDERR_FILENO, line.data(), line.size()) < 0) std::abort();
}

void* end_early(void*) {
    pthread_exit(nullptr);
}

__attribute__((constructor)) void exercise_the_unwinder() {
    // Loaded through LD_PRELOAD: the shell the terminal starts must not try to.
    unsetenv("LD_PRELOAD");
    try {
        throw std::runtime_error("thrown inside");
    } catch (const std::exception& error) {
        say(std::string("caught '") + error.what() + "'");
    }
    pthread_t thread;
    if (pthread_create(&thread, nullptr, end_early, nullptr) != 0) std::abort();
    if (pthread_join(thread, nullptr) != 0) std::abort();
    say("a thread ended by pthread_exit");
}

}  // namespace

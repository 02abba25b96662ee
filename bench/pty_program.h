// A real program on a pseudo-terminal of a given size, whose output the
// benchmarks record and replay into the screen: what a shell, vi or top
// really send, read with deadlines.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

// Bytes and when they were written, in milliseconds from a start.
struct Timed_Bytes {
    long at_ms;
    std::string bytes;
};

// A file of a hundred numbered lines of text, longer than the screen, for
// an editor to open; removed with the object.
class Text_File {
public:
    Text_File();
    ~Text_File();
    Text_File(const Text_File&) = delete;
    Text_File& operator=(const Text_File&) = delete;

    std::string path;
};

class Pty_Program {
public:
    // Runs argv with TERM=xterm and the extra VAR=VALUE settings.
    Pty_Program(const std::vector<std::string>& argv, int rows, int cols,
                const std::vector<std::string>& environment = {});
    ~Pty_Program();
    Pty_Program(const Pty_Program&) = delete;
    Pty_Program& operator=(const Pty_Program&) = delete;

    void send(const std::string& keys);
    // What the program writes until its output so far holds needle, or the deadline.
    std::string read_until(const std::string& needle,
                           std::chrono::milliseconds deadline = std::chrono::seconds(5));
    // What it writes until it has been quiet for a while after writing
    // something, or the deadline.
    std::string read_until_quiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
                                 std::chrono::milliseconds deadline = std::chrono::seconds(5));

    // Sends each of keys at its time from now, and records all the program
    // writes until span has passed, each read with its time.
    std::vector<Timed_Bytes> play(const std::vector<Timed_Bytes>& keys,
                                  std::chrono::milliseconds span);

private:
    // Appends what is there within wait; false when nothing came.
    bool read_some(std::string& into, std::chrono::milliseconds wait);

    int master = -1;
    pid_t child = -1;
};

}  // namespace bench

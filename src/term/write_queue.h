// Bytes for the shell that it cannot take yet. A shell busy with a long job
// stops reading, and its terminal's buffer fills: what is typed meanwhile
// waits here, in order, and goes out as the shell takes it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

class Write_Queue {
public:
    using Writer = ssize_t (*)(int fd, const char* data, size_t count);

    explicit Write_Queue(size_t capacity);

    // Whether count more bytes may wait.
    bool fits(size_t count) const;
    void add(const char* data, size_t count);
    // Writes the waiting bytes as far as fd takes them now. False on a write
    // error other than "try again", with errno as the write left it.
    bool flush(int fd, Writer write);
    size_t waiting() const { return bytes.size() - start; }

private:
    size_t capacity;
    std::string bytes;
    size_t start;  // bytes before it are written
};

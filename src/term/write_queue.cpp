/*
 * Holds unwritten bytes behind a start offset: a partial write moves only the offset, and the
 * written part is erased at the next add or once everything is out.
 */
#include "term/write_queue.h"

#include <cerrno>

Write_Queue::Write_Queue(size_t capacity) : capacity(capacity), start(0) {}

bool Write_Queue::fits(size_t count) const {
    return count <= capacity - waiting();
}

void Write_Queue::add(const char* data, size_t count) {
    bytes.erase(0, start);
    start = 0;
    bytes.append(data, count);
}

bool Write_Queue::flush(int fd, Writer write) {
    while (waiting() > 0) {
        const ssize_t written = write(fd, bytes.data() + start, waiting());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        // Leaves the loop, which would otherwise spin; the bytes stay queued.
        if (written == 0) return true;
        start += static_cast<size_t>(written);
    }
    bytes.clear();
    start = 0;
    return true;
}

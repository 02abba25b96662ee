/*
 * Opens a file by name only if it is regular, then reads it whole or just reports that it could be
 * opened. The public functions share one opening step, which answers a descriptor or -1; the
 * reading step closes the descriptor it is given, and on every other path the caller does. Content
 * is emptied before anything can be refused.
 */
#include "config/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "config/private_file.h"
#include "config/storage_owner.h"

namespace {

const size_t read_size = 4096;

int open_regular(const std::string& path, bool follow_links) {
    // Opening some devices acts on them: only what looks regular is opened,
    // and what was opened is checked again.
    struct stat named;
    const int found = follow_links ? stat(path.c_str(), &named) : lstat(path.c_str(), &named);
    if (found != 0 || !S_ISREG(named.st_mode)) return -1;
    // The name may come to mean something else after the check above: O_NONBLOCK keeps a pipe put
    // there from holding the open, and O_NOFOLLOW makes a link put there fail it.
    const int flags =
        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW);
    const int fd = open(path.c_str(), flags);
    if (fd < 0) return -1;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// Reads until the end or an error, and closes the descriptor.
void read_all(int fd, std::string& content) {
    char buffer[read_size];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read is not the end of the file.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        content.append(buffer, static_cast<size_t>(count));
    }
    close(fd);
}

}  // namespace

bool read_regular_file(const std::string& path, bool follow_links, std::string& content) {
    content.clear();
    const int fd = open_regular(path, follow_links);
    if (fd < 0) return false;
    read_all(fd, content);
    return true;
}

bool read_own_regular_file(const std::string& path, std::string& content) {
    content.clear();
    const int fd = open_regular(path, false);
    if (fd < 0) return false;
    struct stat status;
    // The owner is taken from the open descriptor, so it is that of the very file read below.
    if (fstat(fd, &status) != 0 || !storage_owner::is_ours(status, directory_of(path))) {
        close(fd);
        return false;
    }
    read_all(fd, content);
    return true;
}

bool is_readable_regular_file(const std::string& path, bool follow_links) {
    const int fd = open_regular(path, follow_links);
    if (fd < 0) return false;
    close(fd);
    return true;
}

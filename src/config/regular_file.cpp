#include "config/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "config/private_file.h"
#include "config/storage_owner.h"

namespace {

const size_t read_size = 4096;

// The descriptor, or -1 with outcome saying why not.
int open_regular(const std::string& path, bool follow_links, File_Read& outcome) {
    // Opening some devices acts on them: only what looks regular is opened,
    // and what was opened is checked again.
    struct stat named;
    const int found = follow_links ? stat(path.c_str(), &named) : lstat(path.c_str(), &named);
    if (found != 0) {
        struct stat link;
        // A link to nothing is something there all the same.
        const bool nothing =
            (errno == ENOENT || errno == ENOTDIR) && lstat(path.c_str(), &link) != 0;
        outcome = nothing ? File_Read::missing : File_Read::failed;
        return -1;
    }
    outcome = File_Read::not_regular;
    if (!S_ISREG(named.st_mode)) return -1;
    const int flags =
        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW);
    const int fd = open(path.c_str(), flags);
    if (fd < 0) {
        if (errno != ELOOP) outcome = File_Read::failed;
        return -1;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return -1;
    }
    outcome = File_Read::read;
    return fd;
}

// Reads until the end or an error, and closes the descriptor.
File_Read read_all(int fd, const std::function<void(const char*, size_t)>& take) {
    char buffer[read_size];
    File_Read outcome = File_Read::read;
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) outcome = File_Read::failed;
        if (count <= 0) break;
        take(buffer, static_cast<size_t>(count));
    }
    const int error = errno;
    close(fd);
    errno = error;
    return outcome;
}

std::function<void(const char*, size_t)> appending_to(std::string& content) {
    return [&content](const char* data, size_t size) { content.append(data, size); };
}

}  // namespace

std::string unread_reason(File_Read outcome) {
    if (outcome == File_Read::not_regular) return "isn't a regular file";
    return std::string("can't be read: ") + strerror(errno);
}

File_Read read_regular_file(const std::string& path, bool follow_links, std::string& content) {
    content.clear();
    return read_regular_file_in_pieces(path, follow_links, appending_to(content));
}

File_Read read_regular_file_in_pieces(const std::string& path, bool follow_links,
                                      const std::function<void(const char*, size_t)>& take) {
    File_Read outcome = File_Read::missing;
    const int fd = open_regular(path, follow_links, outcome);
    if (fd < 0) return outcome;
    return read_all(fd, take);
}

File_Read read_own_regular_file(const std::string& path, std::string& content) {
    content.clear();
    File_Read outcome = File_Read::missing;
    const int fd = open_regular(path, false, outcome);
    if (fd < 0) return outcome;
    struct stat status;
    if (fstat(fd, &status) != 0 || !storage_owner::is_ours(status, directory_of(path))) {
        close(fd);
        return File_Read::not_regular;
    }
    return read_all(fd, appending_to(content));
}

bool is_readable_regular_file(const std::string& path, bool follow_links) {
    File_Read outcome = File_Read::missing;
    const int fd = open_regular(path, follow_links, outcome);
    if (fd < 0) return false;
    close(fd);
    return true;
}

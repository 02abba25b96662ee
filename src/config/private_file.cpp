#include "config/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

const mode_t private_mode = 0600;

bool acceptable(const struct stat& status, bool devices_allowed) {
    if (S_ISCHR(status.st_mode)) return devices_allowed;
    return S_ISREG(status.st_mode) && status.st_uid == geteuid();
}

bool write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is durable only once the directory itself reaches the storage.
void sync_directory(const std::string& directory) {
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool leaves_alone(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return errno != ENOENT;
    return !acceptable(status, false);
}

}  // namespace

int open_private_file(const std::string& path, bool devices_allowed) {
    // Opening a pipe or some devices acts on them: only what may be the log is
    // opened, and what was opened is checked again.
    struct stat named;
    if (lstat(path.c_str(), &named) == 0 && !acceptable(named, devices_allowed)) {
        errno = EINVAL;
        return -1;
    }
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
             private_mode);
    if (fd < 0) return -1;
    struct stat status;
    const bool usable = fstat(fd, &status) == 0 && acceptable(status, devices_allowed);
    const bool regular = usable && S_ISREG(status.st_mode);
    const int flags = fcntl(fd, F_GETFL);
    if (!usable || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0 ||
        (regular && ftruncate(fd, 0) != 0)) {
        const int error = usable ? errno : EINVAL;
        close(fd);
        errno = error;
        return -1;
    }
    // Storage without permission bits refuses the change; the file is used all the same.
    if (regular) fchmod(fd, private_mode);
    return fd;
}

bool replace_private_file(const std::string& path, const std::string& content) {
    if (leaves_alone(path)) return false;
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string directory = directory_of(path);
    std::string temporary = directory + "/." + name + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) return false;
    // mkstemp creates the file readable and writable by its owner alone.
    const bool written = write_all(fd, content) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    sync_directory(directory);
    return true;
}

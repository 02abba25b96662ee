#include "config/private_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "config/storage_owner.h"

namespace {

const mode_t private_mode = 0600;
// What mkstemp puts in place of its six X.
const size_t unique_part = 6;

std::string name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary files of path are named ".NAME.XXXXXX" beside it.
std::string temporary_prefix(const std::string& path) {
    return "." + name_of(path) + ".";
}

bool acceptable(const struct stat& status, bool devices_allowed, const std::string& directory) {
    if (S_ISCHR(status.st_mode)) return devices_allowed;
    return S_ISREG(status.st_mode) && storage_owner::is_ours(status, directory);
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

// The rename is durable only once the directory itself reaches the storage.
void sync_directory(const std::string& directory) {
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Opens the file, creating it when it is not there; created tells which.
int open_or_create(const std::string& path, bool& created) {
    const int flags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = open(path.c_str(), flags | O_CREAT | O_EXCL, private_mode);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = open(path.c_str(), flags);
    return fd;
}

bool earlier(const timespec& time, const timespec& before) {
    return time.tv_sec < before.tv_sec ||
           (time.tv_sec == before.tv_sec && time.tv_nsec < before.tv_nsec);
}

bool is_temporary_name(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + unique_part || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int open_private_file(const std::string& path, bool devices_allowed) {
    const std::string directory = directory_of(path);
    // Opening a pipe or some devices acts on them: only what may be the log is
    // opened, and what was opened is checked again.
    struct stat named;
    if (lstat(path.c_str(), &named) == 0 && !acceptable(named, devices_allowed, directory)) {
        errno = EINVAL;
        return -1;
    }
    bool created = false;
    const int fd = open_or_create(path, created);
    if (fd < 0) return -1;
    struct stat status;
    // What this process just made is its own, whatever owner the storage reports.
    const bool usable =
        fstat(fd, &status) == 0 &&
        (created ? S_ISREG(status.st_mode) : acceptable(status, devices_allowed, directory));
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
    struct stat old_file;
    const bool replacing = lstat(path.c_str(), &old_file) == 0;
    if (!replacing && errno != ENOENT) return false;
    if (replacing && !S_ISREG(old_file.st_mode)) return false;
    const std::string directory = directory_of(path);
    std::string temporary = directory + "/" + temporary_prefix(path) + "XXXXXX";
    // mkstemp creates the file readable and writable by its owner alone.
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) return false;
    struct stat new_file;
    const bool ours = fstat(fd, &new_file) == 0 &&
                      (!replacing || storage_owner::is_ours(old_file, directory, new_file.st_uid));
    const bool written = ours && write_all(fd, content) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    sync_directory(directory);
    return true;
}

void remove_stale_temporaries(const std::string& path, const timespec& before) {
    const std::string directory = directory_of(path);
    const std::string prefix = temporary_prefix(path);
    DIR* listing = opendir(directory.c_str());
    if (!listing) return;
    // readdir64: on 32-bit ARM, 64-bit directory offsets (ext4) make plain
    // readdir fail with EOVERFLOW, which would read as an empty folder.
    while (const dirent64* entry = readdir64(listing)) {
        const std::string name = entry->d_name;
        if (!is_temporary_name(name, prefix)) continue;
        const std::string file = directory + "/" + name;
        struct stat status;
        if (lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (!earlier(status.st_mtim, before) || !storage_owner::is_ours(status, directory)) {
            continue;
        }
        unlink(file.c_str());
    }
    closedir(listing);
}

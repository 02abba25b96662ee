#include "config/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>

int open_private_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // Devices and pipes named as the file keep their modes.
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) fchmod(fd, 0600);
    return fd;
}

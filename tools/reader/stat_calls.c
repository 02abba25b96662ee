/* NOTE: zig 0.11 builds stat, lstat, fstat and fstatat into the binary for
 * glibc 2.23 targets, from a later glibc whose system-call path sets no errno
 * there: a missing file answers -1 with errno 0, so the terminal took a
 * missing history for one it must leave alone and never wrote it. glibc 2.23
 * has these calls in the library itself, under their versioned names, and
 * those set errno as every other call does. */
#include <fcntl.h>
#include <sys/stat.h>

/* The version of struct stat these calls fill: the 32-bit layout of the header. */
enum { stat_version = 3 };

int __xstat(int version, const char* path, struct stat* status);
int __lxstat(int version, const char* path, struct stat* status);
int __fxstat(int version, int fd, struct stat* status);
int __fxstatat(int version, int dirfd, const char* path, struct stat* status, int flags);

int stat(const char* path, struct stat* status) {
    return __xstat(stat_version, path, status);
}

int lstat(const char* path, struct stat* status) {
    return __lxstat(stat_version, path, status);
}

int fstat(int fd, struct stat* status) {
    return __fxstat(stat_version, fd, status);
}

int fstatat(int dirfd, const char* path, struct stat* status, int flags) {
    return __fxstatat(stat_version, dirfd, path, status, flags);
}

/*
 * Compares device and inode numbers, which also match for hard links, and falls back to comparing
 * path text.
 */
#include "config/file_identity.h"

#include <sys/stat.h>

#include "config/utils.h"

bool same_file(const std::string& first, const std::string& second) {
    struct stat first_status;
    struct stat second_status;
    if (stat(first.c_str(), &first_status) == 0 && stat(second.c_str(), &second_status) == 0) {
        return first_status.st_dev == second_status.st_dev &&
               first_status.st_ino == second_status.st_ino;
    }
    const std::string normal = Utils::normal_path(first);
    // An empty normal path never counts as a match, not even with another empty one.
    return !normal.empty() && normal == Utils::normal_path(second);
}

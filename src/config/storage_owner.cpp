#include "config/storage_owner.h"

#include <unistd.h>

#include <cstdlib>

#include "config/private_file.h"

namespace storage_owner {

namespace {

// The probes are named as the temporaries of a file of this name would be,
// so that the same sweep finds those a kill left.
const char* const probe_name = "quenda-owner";

// The uid a new file gets in directory; ours too when none can be made there,
// so that nothing of another owner is taken for ours.
uid_t new_file_owner_in(const std::string& directory) {
    std::string probe = directory + "/." + probe_name + ".XXXXXX";
    const int fd = mkstemp(&probe[0]);
    if (fd < 0) return geteuid();
    struct stat status;
    const bool known = fstat(fd, &status) == 0;
    unlink(probe.c_str());
    close(fd);
    return known ? status.st_uid : geteuid();
}

bool owned_by_folder_owner(const struct stat& file, const std::string& directory) {
    struct stat folder;
    return stat(directory.c_str(), &folder) == 0 && folder.st_uid == file.st_uid;
}

}  // namespace

bool is_ours(const struct stat& file, const std::string& directory) {
    if (file.st_uid == geteuid()) return true;
    return owned_by_folder_owner(file, directory) && new_file_owner_in(directory) != geteuid();
}

bool is_ours(const struct stat& file, const std::string& directory, uid_t new_file_owner) {
    if (file.st_uid == geteuid()) return true;
    return new_file_owner != geteuid() && owned_by_folder_owner(file, directory);
}

void remove_stale_probes(const std::string& directory, const timespec& before) {
    remove_stale_temporaries(directory + "/" + probe_name, before);
}

}  // namespace storage_owner

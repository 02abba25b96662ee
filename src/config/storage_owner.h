// Whose a file is, on storage that may have no owners: FAT and exFAT report
// one uid for every file, the mount's, which need not be this process's.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <string>

namespace storage_owner {

// Whether the file found in directory is this user's: owned by us, or, where
// the storage gives a new file of ours another uid (it has no owners), owned
// by the owner of the folder, as every file there is. Finds out by making
// and removing an empty file in the folder, only when the owners differ.
bool is_ours(const struct stat& file, const std::string& directory);

// The same, knowing the owner a file just made in directory reports.
bool is_ours(const struct stat& file, const std::string& directory, uid_t new_file_owner);

// Removes the probes a killed run left in directory, as remove_stale_temporaries
// removes temporaries: those of this user last changed before the moment given.
void remove_stale_probes(const std::string& directory, const timespec& before);

}  // namespace storage_owner

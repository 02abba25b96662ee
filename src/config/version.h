// The release this build is and the commit it was built from, written in at
// build time (cmake/write_version.cmake).
#pragma once

namespace version {
// Semantic versioning: "MAJOR.MINOR.PATCH".
extern const char* const number;
// The commit's short hash, with "-modified" for changes not committed, or "unknown".
extern const char* const commit;
}  // namespace version

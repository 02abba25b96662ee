// Finding a font file for a family name through fontconfig.
#pragma once

#include <optional>
#include <string>

namespace sim {

struct Font_File {
    std::string path;
    int index = 0;  // the face within the file
};

// The file of the family, only when fontconfig's best match carries exactly
// that family name (case aside): no fallback to another family.
std::optional<Font_File> find_family(const std::string& family);

}  // namespace sim

// Finding a font file for a family name: through fontconfig (font_files.cpp)
// or a fixed table where there is none (font_table.cpp).
#pragma once

#include <optional>
#include <string>

namespace sim {

struct Font_File {
    std::string path;
    int index = 0;  // the face within the file
};

// The file of the family, only when the best match carries exactly
// that family name (case aside): no fallback to another family.
std::optional<Font_File> find_family(const std::string& family);

}  // namespace sim

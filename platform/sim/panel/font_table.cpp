// Finding a font file for a family name where the C library has no
// fontconfig (the reader's own): a fixed table of the families the simulator
// and its tests ask for, in the folder QUENDA_SIM_FONT_DIR.
#include <strings.h>

#include "font_files.h"

namespace sim {

namespace {

struct Family_File {
    const char* family;
    const char* file;
};

constexpr Family_File families[] = {
    {"DejaVu Sans", "DejaVuSans.ttf"},
    {"DejaVu Sans Mono", "DejaVuSansMono.ttf"},
    {"DejaVu Serif", "DejaVuSerif.ttf"},
};

}  // namespace

std::optional<Font_File> find_family(const std::string& family) {
    for (const Family_File& entry : families) {
        if (strcasecmp(entry.family, family.c_str()) == 0) {
            return Font_File{std::string(QUENDA_SIM_FONT_DIR) + "/" + entry.file, 0};
        }
    }
    return std::nullopt;
}

}  // namespace sim

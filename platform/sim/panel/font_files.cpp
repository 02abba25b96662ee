/*
 * Looks a family up through fontconfig and answers its file and face index. The match is accepted
 * only after its family names are compared with the one asked for, and its strings are copied out
 * before the pattern that owns them is destroyed.
 */
#include "font_files.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdlib>

namespace sim {

namespace {

bool has_family(FcPattern* pattern, const std::string& family) {
    FcChar8* name = nullptr;
    // A font can carry several family names, so each is tried until fontconfig has no more.
    for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
    }
    return false;
}

// Set up once; FcFini at exit gives back what fontconfig keeps for the process.
bool fontconfig_ready() {
    // The static runs this once, so FcFini is registered once and a failed start is remembered.
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

}  // namespace

std::optional<Font_File> find_family(const std::string& family) {
    if (family.empty() || !fontconfig_ready()) return std::nullopt;
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Fontconfig needs both substitutions made on the pattern before FcFontMatch.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    if (!match) return std::nullopt;

    std::optional<Font_File> found;
    FcChar8* file = nullptr;
    // FcFontMatch answers the nearest font even for an unknown family, hence the name check.
    if (has_family(match, family) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        found = Font_File{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace sim

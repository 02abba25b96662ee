// The font handles the application holds.
#pragma once

#include <memory>
#include <string>

#include "glyph_cache.h"
#include "inkview.h"

struct ifont_s {
    std::string label;  // the name as opened and the size: "sim:mono 24"
    std::shared_ptr<sim::Glyph_Cache> glyphs;
};

namespace sim {

// A built-in name ("sim:mono", "sim:prop"), a path (holding a '/') or a
// fontconfig family; null when it names no font that opens at this size.
ifont_s* open_font(const std::string& name, int size, bool antialias);

}  // namespace sim

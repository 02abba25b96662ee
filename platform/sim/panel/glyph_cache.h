// One font at one size: measures and draws text, keeping every glyph's
// advance and bitmap once rendered.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "canvas.h"
#include "font_files.h"

namespace sim {

struct Glyph {
    int advance = 0;
    int left = 0;  // ink offset from the pen
    int top = 0;   // ink rows above the baseline
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

// The built-in fonts have fixed widths per byte and need no font file for them;
// their glyphs are DejaVu Sans Mono's, scaled into each byte's cell.
enum class Builtin { None, Mono, Prop };

class Glyph_Cache {
public:
    // Null when the file is no font FreeType can render at this size.
    static std::shared_ptr<Glyph_Cache> open_file(const Font_File& file, int size, bool antialias);
    static std::shared_ptr<Glyph_Cache> open_builtin(Builtin builtin, int size, bool antialias);
    ~Glyph_Cache();
    Glyph_Cache(const Glyph_Cache&) = delete;
    Glyph_Cache& operator=(const Glyph_Cache&) = delete;

    int width(const char* text);
    int row_height() const { return size; }
    // Draws text with the top of its row at y.
    void draw(Canvas& canvas, int x, int y, const char* text, Colour colour);

private:
    Glyph_Cache(Builtin builtin, int size, bool antialias)
        : builtin(builtin), size(size), antialias(antialias) {}
    bool load_face(const Font_File& file);
    std::vector<uint32_t> units(const char* text) const;
    const Glyph& glyph(uint32_t unit);
    Glyph render_outline(FT_UInt index, int cell_width);
    Glyph render_builtin(uint32_t byte);
    Glyph missing_box(int cell_width) const;
    int builtin_width(uint32_t byte) const;

    Builtin builtin;
    int size;
    bool antialias;
    FT_Face face = nullptr;
    int ascent = 0;            // baseline below the top of the row
    long natural_advance = 0;  // 26.6: the advance of the scaled face's cell, for built-ins
    std::unordered_map<uint32_t, Glyph> glyphs;
};

}  // namespace sim

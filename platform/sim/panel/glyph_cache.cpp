/*
 * Opens a FreeType face scaled to a row height, then measures and draws text one unit at a time.
 * Both measuring and drawing split the text the same way and fetch each glyph from a map that
 * renders it on first use, so measured and drawn advances agree. A built-in font gets its advances
 * by arithmetic and needs the face only for ink, while a font opened from a file takes both from
 * FreeType. The face's glyph slot and transform are shared working state: a bitmap is copied out
 * before the next load.
 */
#include "glyph_cache.h"

#include <cstring>

#include "utf8.h"

namespace sim {

namespace {

// Kept for the whole process: faces of fonts the application never closed
// still refer to it at exit.
FT_Library freetype() {
    // The initialiser runs once, so a failed start is remembered as null and load_face then
    // refuses each file.
    static FT_Library library = [] {
        FT_Library created = nullptr;
        return FT_Init_FreeType(&created) == 0 ? created : nullptr;
    }();
    return library;
}

// strchr also finds the terminating zero of its string, so byte 0 has to be excluded separately.
bool is_narrow(uint32_t byte) {
    return std::strchr("il.,:;!|' ", static_cast<int>(byte)) && byte;
}
bool is_wide(uint32_t byte) {
    return std::strchr("mwMW@", static_cast<int>(byte)) && byte;
}

}  // namespace

std::shared_ptr<Glyph_Cache> Glyph_Cache::open_file(const Font_File& file, int size,
                                                    bool antialias) {
    std::shared_ptr<Glyph_Cache> cache(new Glyph_Cache(Builtin::None, size, antialias));
    if (!cache->load_face(file)) return nullptr;
    return cache;
}

// Unlike open_file this still returns a cache when no face loads. The advance of 'M' is measured
// unhinted because render_outline scales unhinted outlines against it.
std::shared_ptr<Glyph_Cache> Glyph_Cache::open_builtin(Builtin builtin, int size, bool antialias) {
    std::shared_ptr<Glyph_Cache> cache(new Glyph_Cache(builtin, size, antialias));
    const std::optional<Font_File> mono = find_family("DejaVu Sans Mono");
    if (mono && cache->load_face(*mono) &&
        FT_Load_Char(cache->face, 'M', FT_LOAD_NO_HINTING) == 0) {
        cache->natural_advance = cache->face->glyph->advance.x;
    }
    // Reached when the family is not found, the face does not load or 'M' gives no advance.
    // Dropping the face here keeps render_outline from dividing by a natural_advance of zero.
    if (cache->natural_advance <= 0) {
        // Without the font file the metrics still hold; every glyph is a box.
        if (cache->face) FT_Done_Face(cache->face);
        cache->face = nullptr;
        cache->ascent = size * 4 / 5;
    }
    return cache;
}

Glyph_Cache::~Glyph_Cache() {
    if (face) FT_Done_Face(face);
}

// On success ascent is set as well; on failure face is null again, so the destructor does not free
// it a second time.
bool Glyph_Cache::load_face(const Font_File& file) {
    FT_Library library = freetype();
    if (!library || FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) {
        face = nullptr;
        return false;
    }
    if (FT_IS_SCALABLE(face)) {
        // The face's ascender and descender together fill the row of size pixels.
        long extent = face->ascender - face->descender;
        if (extent <= 0) extent = face->units_per_EM;
        // In 26.6 pixels, since 72 dpi makes a point one pixel. With 1000 units per em, ascender
        // 900 and descender -300, size 24 gives 24 * 64 * 1000 / 1200 = 1280, an em of 20 pixels,
        // and an ascent of 18.
        const long height = static_cast<long>(size) * 64 * face->units_per_EM / extent;
        if (FT_Set_Char_Size(face, 0, height, 72, 72) == 0) {
            ascent =
                static_cast<int>((static_cast<long>(size) * face->ascender + extent / 2) / extent);
            return true;
        }
    } else if (face->num_fixed_sizes > 0) {
        int best = 0;
        // Bitmap faces cannot be scaled, so a strike is chosen: heights 10, 14 and 20 at size 16
        // give 14.
        for (int i = 1; i < face->num_fixed_sizes; ++i) {
            const int height = face->available_sizes[i].height;
            if (height <= size && height > face->available_sizes[best].height) best = i;
        }
        if (FT_Select_Size(face, best) == 0) {
            ascent = static_cast<int>(face->size->metrics.ascender >> 6);
            return true;
        }
    }
    FT_Done_Face(face);
    face = nullptr;
    return false;
}

// Built-in fonts count bytes, so a two-byte UTF-8 character takes two cells. The unsigned cast
// keeps bytes from 0x80 up from becoming huge values through sign extension.
std::vector<uint32_t> Glyph_Cache::units(const char* text) const {
    if (builtin == Builtin::None) return decode_text(text);
    std::vector<uint32_t> bytes;
    if (!text) return bytes;
    for (const char* p = text; *p; ++p) bytes.push_back(static_cast<unsigned char>(*p));
    return bytes;
}

int Glyph_Cache::width(const char* text) {
    int total = 0;
    for (uint32_t unit : units(text)) total += glyph(unit).advance;
    return total;
}

// With y 100, ascent 18 and a glyph whose top is 14, the first ink row lands at 104. Ink may reach
// outside the advance, as left can be negative.
void Glyph_Cache::draw(Canvas& canvas, int x, int y, const char* text, Colour colour) {
    const int baseline = y + ascent;
    int pen = x;
    for (uint32_t unit : units(text)) {
        const Glyph& g = glyph(unit);
        for (int row = 0; row < g.height; ++row) {
            for (int column = 0; column < g.width; ++column) {
                canvas.blend(pen + g.left + column, baseline - g.top + row, colour,
                             g.coverage[static_cast<size_t>(row * g.width + column)]);
            }
        }
        pen += g.advance;
    }
}

// The key is a character code or, for built-ins, a byte. The returned reference survives later
// insertions, because unordered_map does not move its elements when it rehashes.
const Glyph& Glyph_Cache::glyph(uint32_t unit) {
    auto found = glyphs.find(unit);
    if (found != glyphs.end()) return found->second;
    Glyph made = builtin == Builtin::None ? render_outline(FT_Get_Char_Index(face, unit), 0)
                                          : render_builtin(unit);
    return glyphs.emplace(unit, std::move(made)).first->second;
}

// At size 20 a Mono cell is 12 pixels; Prop cells are 5, 18 or 10. Divisions round down.
int Glyph_Cache::builtin_width(uint32_t byte) const {
    if (builtin == Builtin::Mono) return size * 3 / 5;
    if (is_narrow(byte)) return size / 4;
    if (is_wide(byte)) return size * 9 / 10;
    return size / 2;
}

// A space advances without ink. Control bytes, bytes from 0x7f up, and every other byte when there
// is no face become boxes.
Glyph Glyph_Cache::render_builtin(uint32_t byte) {
    const int cell = builtin_width(byte);
    if (byte == ' ') return Glyph{cell, 0, 0, 0, 0, {}};
    if (byte > ' ' && byte < 0x7f && face)
        return render_outline(FT_Get_Char_Index(face, byte), cell);
    return missing_box(cell);
}

// cell_width > 0 squeezes or stretches the glyph into a cell of that width.
Glyph Glyph_Cache::render_outline(FT_UInt index, int cell_width) {
    FT_Int32 flags = antialias ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    if (cell_width > 0) {
        // A 16.16 factor for x only: a 12-pixel cell over an advance of 640 (10 pixels) gives
        // 78643, about 1.2. The product needs more than 32 bits from a cell of 512 pixels on,
        // hence long long.
        FT_Matrix scale{static_cast<FT_Fixed>(static_cast<long long>(cell_width) * 64 * 0x10000 /
                                              natural_advance),
                        0, 0, 0x10000};
        FT_Set_Transform(face, &scale, nullptr);
        flags |= FT_LOAD_NO_HINTING;
    }
    const bool rendered =
        FT_Load_Glyph(face, index, flags) == 0 &&
        FT_Render_Glyph(face->glyph, antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0;
    // The transform stays with the face, so it is cleared before the failure return too; otherwise
    // later loads would be stretched.
    if (cell_width > 0) FT_Set_Transform(face, nullptr, nullptr);
    if (!rendered) return missing_box(cell_width > 0 ? cell_width : size / 2);

    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph g;
    // Rounds 26.6 to whole pixels: 680 becomes 712 >> 6 = 11. A built-in keeps its exact cell
    // instead.
    g.advance = cell_width > 0 ? cell_width : static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    for (int row = 0; row < g.height; ++row) {
        // Rows in FreeType's buffer lie pitch bytes apart, which can exceed the width; coverage is
        // packed without gaps.
        const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        for (int column = 0; column < g.width; ++column) {
            const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
            // Mono bitmaps hold eight pixels a byte, leftmost in the highest bit: column 10 is bit
            // 5 of byte 1.
            const uint8_t value =
                mono ? ((source[column >> 3] >> (7 - (column & 7))) & 1 ? 255 : 0) : source[column];
            g.coverage[static_cast<size_t>(row * g.width + column)] = value;
        }
    }
    return g;
}

// A hollow rectangle standing on the baseline. A cell of 10 with ascent 16 gives a box 8 wide and
// 12 high, one pixel free on either side; cells under 3 pixels are filled to their full width, and
// the height is at least 1.
Glyph Glyph_Cache::missing_box(int cell_width) const {
    Glyph g;
    g.advance = cell_width;
    g.left = cell_width >= 3 ? 1 : 0;
    g.width = cell_width >= 3 ? cell_width - 2 : cell_width;
    g.height = ascent * 3 / 4 > 0 ? ascent * 3 / 4 : 1;
    g.top = g.height;
    g.coverage.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 0);
    for (int row = 0; row < g.height; ++row) {
        for (int column = 0; column < g.width; ++column) {
            const bool edge =
                row == 0 || row == g.height - 1 || column == 0 || column == g.width - 1;
            if (edge) g.coverage[static_cast<size_t>(row * g.width + column)] = 255;
        }
    }
    return g;
}

}  // namespace sim

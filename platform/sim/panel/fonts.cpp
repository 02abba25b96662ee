/*
 * Turns a font name into a handle: the name is resolved to a file or built-in, which with face,
 * size and antialiasing forms the key of a shared glyph cache. Handles own the cache jointly, and
 * the table here only observes it.
 */
#include "fonts.h"

#include <map>
#include <tuple>

namespace sim {

namespace {

using Cache_Key =
    std::tuple<std::string, int, int, bool>;  // file or built-in, face, size, antialias

// Handles of one font at one size share their glyphs while any is open.
std::shared_ptr<Glyph_Cache> shared_cache(const Cache_Key& key) {
    // Weak pointers let a cache go with its last handle; a later open then builds it anew.
    static std::map<Cache_Key, std::weak_ptr<Glyph_Cache>> caches;
    // Indexing creates an empty entry for a new key, which is why a failed open erases it below.
    std::shared_ptr<Glyph_Cache> cache = caches[key].lock();
    if (cache) return cache;
    const auto& [source, index, size, antialias] = key;
    if (source == "sim:mono") {
        cache = Glyph_Cache::open_builtin(Builtin::Mono, size, antialias);
    } else if (source == "sim:prop") {
        cache = Glyph_Cache::open_builtin(Builtin::Prop, size, antialias);
    } else {
        cache = Glyph_Cache::open_file(Font_File{source, index}, size, antialias);
    }
    if (cache) {
        caches[key] = cache;
    } else {
        caches.erase(key);
    }
    return cache;
}

}  // namespace

ifont_s* open_font(const std::string& name, int size, bool antialias) {
    if (name.empty() || size <= 0) return nullptr;
    Cache_Key key;
    if (name == "sim:mono" || name == "sim:prop" || name.find('/') != std::string::npos) {
        key = Cache_Key{name, 0, size, antialias};
    } else {
        const std::optional<Font_File> file = find_family(name);
        if (!file) return nullptr;
        // Keyed by the resolved file, so spellings of a family that differ in case share one
        // cache.
        key = Cache_Key{file->path, file->index, size, antialias};
    }
    std::shared_ptr<Glyph_Cache> glyphs = shared_cache(key);
    if (!glyphs) return nullptr;
    // Allocated with new: whoever receives the handle has to delete it.
    return new ifont_s{name + " " + std::to_string(size), std::move(glyphs)};
}

}  // namespace sim

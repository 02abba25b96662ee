// The records the application shares with the framework's library must have
// the framework's layout: the same sizes and offsets on the reader (32-bit
// ARM), and the same shape wherever the header is compiled.
#include <cstddef>

#include "inkview.h"

static_assert(sizeof(irect) == 20, "irect is five ints");
static_assert(offsetof(irect, x) == 0 && offsetof(irect, y) == 4 && offsetof(irect, w) == 8 &&
                  offsetof(irect, h) == 12 && offsetof(irect, flags) == 16,
              "irect's fields in the framework's order");

static_assert(offsetof(imenu, type) == 0 && offsetof(imenu, index) == 2,
              "a menu item starts with two shorts");
static_assert(offsetof(imenu, text) == sizeof(void*) &&
                  offsetof(imenu, submenu) == 2 * sizeof(void*) &&
                  sizeof(imenu) == 3 * sizeof(void*),
              "a menu item's pointers follow the shorts, aligned");
static_assert(sizeof(void*) != 4 || sizeof(imenu) == 12, "a menu item is 12 bytes on the reader");

static_assert(sizeof(iv_mtinfo) == 32 && alignof(iv_mtinfo) == 8,
              "a finger's record is 32 bytes, 8-byte aligned, or the second finger is misread");
static_assert(offsetof(iv_mtinfo, x) == 4 && offsetof(iv_mtinfo, y) == 8,
              "a finger's position is at offsets 4 and 8");

static_assert(sizeof(FONT_TYPE) == sizeof(int), "the font kind is passed as an int");

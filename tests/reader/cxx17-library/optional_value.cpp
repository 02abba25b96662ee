// A source that needs C++17's library, which GCC 6.3's lacks: what
// check-sdk-headers must refuse. Only that check compiles it.
#include <optional>

#include "inkview.h"

std::optional<int> width() {
    return ScreenWidth();
}

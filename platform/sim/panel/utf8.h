// Text as the fonts see it: UTF-8 where the bytes form it, single bytes
// (read as Latin-1) where they do not.
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

std::vector<uint32_t> decode_text(const char* text);

}  // namespace sim

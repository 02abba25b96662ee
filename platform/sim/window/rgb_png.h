// Writing what the window shows: 8-bit RGB rows, top first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

bool write_rgb_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace sim

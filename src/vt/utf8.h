// Code points of the emulated screen's cells as the UTF-8 the fonts draw.
#pragma once

#include <cstdint>
#include <string>

void append_utf8(std::string& out, uint32_t code_point);
// Writes the code point's bytes (at most four) at `out`; answers the end of them.
char* put_utf8(char* out, uint32_t code_point);

// Shell output to wrap and show: `ls -l` lines, and log lines with
// timestamps, levels and tabs. Each ends with a line feed, and the whole is
// length bytes long.
#pragma once

#include <string>

namespace bench {

std::string listing(std::size_t length);
std::string log_lines(std::size_t length);

// The same bytes with every line feed made a space.
std::string one_line(std::string text);

}  // namespace bench

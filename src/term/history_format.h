// The rules of the command history, apart from the session that keeps it: how
// a command joins the list, and the file's format of one command per line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace history_format {

// Moves an earlier equal entry to the end, or appends the command, dropping
// the oldest entries so that at most limit remain.
void add_command(std::vector<std::string>& history, const std::string& command, int32_t limit);

// Adds the file's lines in order: trailing whitespace removed, empty lines
// and lines beginning with '#' skipped.
void add_file_content(std::vector<std::string>& history, const std::string& content, int32_t limit);

// Every entry, oldest first, each ended by a line feed.
std::string file_content(const std::vector<std::string>& history);

}  // namespace history_format

// The rules of the command history, apart from the session that keeps it: how
// a command joins the list, and the file's format of one command per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace history_format {

// The keyboard's bound on a command: a longer one, from the menu or the file,
// is not kept, so that neither the list nor its file grows without a bound.
constexpr size_t max_command_bytes = 255;

// Moves an earlier equal entry to the end, or appends the command, dropping
// the oldest entries so that at most limit remain. A command longer than the
// bound is not kept.
void add_command(std::vector<std::string>& history, const std::string& command, int32_t limit);

// Takes the file's lines in order as its pieces come: trailing whitespace
// removed, empty lines and lines beginning with '#' skipped, and a line
// longer than the bound left out and counted, never held whole.
class File_Reader {
public:
    File_Reader(std::vector<std::string>& history, int32_t limit);
    void take(const char* data, size_t size);
    // The last line, when the file does not end with a line feed.
    void finish();

    // The numbers of the first lines that were left out for their length, and
    // how many were left out in all.
    static constexpr size_t noted_long_lines = 10;
    const std::vector<long long>& long_lines() const { return long_line_numbers; }
    long long long_line_count() const { return long_count; }

private:
    void end_line();

    std::vector<std::string>& history;
    int32_t limit;
    std::string line;
    bool too_long = false;  // the line now read is past the bound
    bool line_started = false;
    long long line_number = 0;
    std::vector<long long> long_line_numbers;
    long long long_count = 0;
};

// Adds the lines of a whole file's content, as File_Reader takes them.
void add_file_content(std::vector<std::string>& history, const std::string& content, int32_t limit);

// Every entry, oldest first, each ended by a line feed.
std::string file_content(const std::vector<std::string>& history);

}  // namespace history_format

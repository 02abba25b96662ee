/*
 * Turns the bytes of the history file into the command list and back. take() gathers a line across
 * pieces, end_line() judges it, and add_command() puts it into the caller's list, which the reader
 * changes through a reference and which must therefore outlive it. finish() has to follow the last
 * piece, or a last line without a line feed is lost.
 */
#include "term/history_format.h"

#include <algorithm>

#include "config/utils.h"

namespace history_format {

namespace {

// What a line may hold before its trailing whitespace is removed.
constexpr size_t max_held_bytes = 4096;

}  // namespace

void add_command(std::vector<std::string>& history, const std::string& command, int32_t limit) {
    // The loop below relies on a positive limit: with 0 it would go on erasing from an empty list.
    if (limit <= 0 || command.size() > max_command_bytes) return;
    const auto earlier = std::find(history.begin(), history.end(), command);
    // Erased before the size is checked, so a repeat pushes nothing out: with limit 3, a b c and
    // then a gives b c a.
    if (earlier != history.end()) history.erase(earlier);
    while (static_cast<int32_t>(history.size()) >= limit) history.erase(history.begin());
    history.push_back(command);
}

File_Reader::File_Reader(std::vector<std::string>& history, int32_t limit)
    : history(history), limit(limit) {}

void File_Reader::take(const char* data, size_t size) {
    const char* const end = data + size;
    while (data < end) {
        line_started = true;
        const char* feed = std::find(data, end, '\n');
        if (!too_long) {
            line.append(data, static_cast<size_t>(feed - data));
            // Trailing whitespace, which reading removes, may bring a line
            // within the bound, but not a line of any length.
            const size_t kept = line.find_last_not_of(" \t\r\n");
            // kept is an index, so 255 here means at least 256 bytes up to the last one that is
            // not whitespace.
            if ((kept != std::string::npos && kept >= max_command_bytes) ||
                line.size() > max_held_bytes) {
                // The flag outlasts the cleared text: the rest of the line is passed over until
                // its line feed, even in later pieces.
                too_long = true;
                line.clear();
            }
        }
        if (feed == end) return;
        end_line();
        data = feed + 1;
    }
}

void File_Reader::finish() {
    if (line_started) end_line();
}

void File_Reader::end_line() {
    // Skipped lines count too, so that the numbers match the file's.
    ++line_number;
    Utils::left_trim(line);
    if (too_long || line.size() > max_command_bytes) {
        if (long_line_numbers.size() < noted_long_lines) long_line_numbers.push_back(line_number);
        ++long_count;
    } else if (!line.empty() && line[0] != '#') {
        add_command(history, line, limit);
    }
    line.clear();
    too_long = false;
    line_started = false;
}

void add_file_content(std::vector<std::string>& history, const std::string& content,
                      int32_t limit) {
    File_Reader reader(history, limit);
    reader.take(content.data(), content.size());
    reader.finish();
}

std::string file_content(const std::vector<std::string>& history) {
    std::string content;
    for (const std::string& command : history) content += command + "\n";
    return content;
}

}  // namespace history_format

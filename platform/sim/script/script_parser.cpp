/*
 * Turns script source into a list of commands in one pass, or stops at the first bad line with its
 * reason. A line is split into a word and its remaining text, the word is looked up in the command
 * table, and the form found there decides how the text is checked and whether it becomes numbers.
 */
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "script.h"
#include "script_commands.h"

namespace sim {

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t';
}

// Accepts a whole word only: 12 and -3 pass, 1.5 stops at the point and is refused. errno is
// cleared first because strtol sets it on overflow but does not reset it on success.
std::optional<int> to_number(const std::string& word) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::vector<std::string> split_blanks(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && blank(text[at])) ++at;
        size_t end = at;
        while (end < text.size() && !blank(text[end])) ++end;
        // Trailing blanks leave end equal to at, so they add no empty word.
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The reason the arguments do not fit the form, or none.
std::optional<std::string> read_arguments(const Command_Form& form, Script_Command& command) {
    const std::string usage = std::string("usage: ") + form.word + " " + form.names;
    switch (form.takes) {
        case Takes::Nothing:
            if (!command.text.empty()) return std::string(form.word) + " takes nothing after it";
            return std::nullopt;
        case Takes::Text:
            if (command.text.empty()) return std::string(form.word) + " needs a TEXT after it";
            return std::nullopt;
        case Takes::Optional_Text:
            return std::nullopt;
        case Takes::Numbers:
            break;
    }
    const std::vector<std::string> words = split_blanks(command.text);
    if (static_cast<int>(words.size()) != form.count) return usage;
    for (const std::string& word : words) {
        const std::optional<int> number = to_number(word);
        if (!number) return "'" + word + "' is not a whole number; " + usage;
        if (*number < form.lowest || *number > form.highest) {
            return "'" + word + "' is out of range; " + usage;
        }
        command.numbers.push_back(*number);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<Script_Command>> parse_script(const std::string& source,
                                                        const std::string& path, std::string& why) {
    std::vector<Script_Command> commands;
    int line_number = 0;
    size_t at = 0;
    while (at < source.size()) {
        size_t end = source.find('\n', at);
        if (end == std::string::npos) end = source.size();
        std::string line = source.substr(at, end - at);
        // Steps past the newline; on a last line without one this passes the end of the source and
        // stops the loop.
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Counted before blank and comment lines are skipped, so messages match the file.
        ++line_number;

        size_t start = 0;
        while (start < line.size() && blank(line[start])) ++start;
        // A # opens a comment only as the first character after blanks; in "until #5" it is text.
        if (start == line.size() || line[start] == '#') continue;

        Script_Command command;
        command.line = line_number;
        const size_t space = line.find(' ', start);
        command.word =
            line.substr(start, space == std::string::npos ? std::string::npos : space - start);
        // Only one space is removed, so the text may itself begin with spaces: "until" followed by
        // two spaces and "Hi" looks for " Hi".
        if (space != std::string::npos) command.text = line.substr(space + 1);

        const Command_Form* form = command_form(command.word);
        // The runner calls through this pointer unchecked; a null one is not returned, since it
        // sets problem below.
        command.form = form;
        std::optional<std::string> problem =
            form ? read_arguments(*form, command)
                 : std::optional<std::string>("unknown command '" + command.word + "'");
        if (problem) {
            why = path + ":" + std::to_string(line_number) + ": " + *problem;
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace sim

// The simulator's script language: one command a line, read whole before
// anything runs, so a mistake on the last line costs no run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Command_Form;

struct Script_Command {
    int line = 0;              // counted from 1, comments and blank lines included
    std::string word;          // "tap", "until", ...
    std::string text;          // the rest of the line after the space that follows the word
    std::vector<int> numbers;  // the arguments of a command that takes numbers
    const Command_Form* form = nullptr;  // how the command is written and run
};

// The commands of a script; none at the first line that is not a command, with
// "PATH:LINE: reason" in why. A carriage return that ends a line is no part of it.
std::optional<std::vector<Script_Command>> parse_script(const std::string& source,
                                                        const std::string& path, std::string& why);

}  // namespace sim

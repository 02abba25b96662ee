// The script language's commands in one table that serves both the parser and
// the runner: each command's word, the arguments it takes, and its handler.
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace sim {

class Script_Runner;
struct Script_Command;

enum class Takes { Nothing, Text, Optional_Text, Numbers };

struct Command_Form {
    // The reason the command could not be done; none when it was.
    using Handler = std::optional<std::string> (Script_Runner::*)(const Script_Command&);

    const char* word;
    Handler run;
    Takes takes;
    int count = 0;           // how many numbers
    const char* names = "";  // the numbers' names, for messages
    int lowest = INT_MIN;    // the smallest value each number may have
    int highest = INT_MAX;
};

// Every command, in the order the help lists them.
const std::vector<Command_Form>& script_commands();
// The command written with that word, or null.
const Command_Form* command_form(const std::string& word);

}  // namespace sim

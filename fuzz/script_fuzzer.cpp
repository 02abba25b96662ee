// The simulator's script parser: any text gives either commands that keep the
// language's rules or a reason that names the script and a line of it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto commands = sim::parse_script(source, "fuzz.script", why);
    if (!commands) {
        if (why.compare(0, 11, "fuzz.script") != 0) std::abort();
        return 0;
    }
    int previous_line = 0;
    for (const sim::Script_Command& command : *commands) {
        if (command.line <= previous_line || command.word.empty()) std::abort();
        if (command.word.find_first_of(" \t\n") != std::string::npos) std::abort();
        previous_line = command.line;
    }
    return 0;
}

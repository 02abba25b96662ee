// The "script" driver: runs the script named by QUENDA_SIM_SCRIPT and answers
// 0 when every command was done, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "loop.h"
#include "script.h"
#include "script_runner.h"

namespace sim {

namespace {

// Goes from the environment variable to source text, to parsed commands, to the runner; a failure
// before the last stage is reported on stderr and yields 1 without running a command.
int run_script(Loop& loop) {
    const char* path = std::getenv("QUENDA_SIM_SCRIPT");
    if (!path || !*path) {
        std::fprintf(stderr, "sim: the script driver needs QUENDA_SIM_SCRIPT\n");
        return 1;
    }
    // Binary mode hands the parser the bytes unchanged; it strips carriage returns at line ends
    // itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script\n", path);
        return 1;
    }
    const std::string source((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    std::string why;
    const std::optional<std::vector<Script_Command>> commands = parse_script(source, path, why);
    if (!commands) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    Script_Runner runner(loop, path);
    return runner.run(*commands) ? 0 : 1;
}

// Constructing this object passes on the driver's name together with run_script.
const Driver_Registration script("script", run_script);

}  // namespace

}  // namespace sim

/*
 * Settles each setting once, while a Config is being built. The constructor starts from defaults,
 * parse_cfg_file fills entries with lowered keywords and their raw values, and each check then
 * takes its own keyword out of entries and replaces the default only if the value passes. What is
 * left in entries at the end is a keyword that no check knows. The order counts: the log is
 * attached before the command file is checked against it, and the font size is settled before the
 * settings that depend on it.
 */
#include "config/config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "config/file_identity.h"
#include "config/logger.h"
#include "config/paths.h"
#include "config/regular_file.h"
#include "config/utils.h"
#include "inkview.h"

namespace {

const int monospaced_font = 4;
const char* const no_log_title = "There is no log";
constexpr int no_log_box_ms = 5000;

// A null name becomes an empty one, since building a std::string from a null pointer is undefined.
std::string default_font_name() {
    const char* name = iv_get_default_font(static_cast<FONT_TYPE>(monospaced_font));
    return name != nullptr ? name : std::string();
}

// A terminal type names a terminfo entry: a file name, never a path.
bool is_terminal_type(const std::string& name) {
    // The slash is not among the characters, so "xterm-256color" passes and "../vt100" does not.
    // isalnum is undefined for negative values, which bytes from 128 up have where char is signed,
    // hence the cast. An empty name would pass, so checked_term rules it out first.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' ||
               c == '_';
    });
}

std::string lowered(std::string text) {
    for (char& byte : text)
        byte = static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
    return text;
}

// Why the shell setting cannot be run, or nothing when it can.
std::string why_not_a_shell(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        std::string why = std::strerror(errno);
        // The setting is a path alone: "/bin/sh -l" names no file.
        if (path.find_first_of(" \t") != std::string::npos) {
            why += " (shell takes the path of a program, without arguments)";
        }
        return why;
    }
    // Tested before access, because X_OK on a folder only means that it may be searched: "/tmp"
    // would otherwise pass as a program.
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (access(path.c_str(), X_OK) != 0) return "it is not executable";
    return std::string();
}

// The history is private: a link in its place is refused like the log's.
bool usable_command_file(const std::string& path) {
    return access(path.c_str(), R_OK) == 0 && is_readable_regular_file(path, false);
}

bool usable_user_cmd_file(const std::string& path) {
    return access(path.c_str(), R_OK) == 0 && is_readable_regular_file(path, true);
}

}  // namespace

Config::Config(Logger& logger)
    : logger(logger),
      orientation(0),
      check_interval(100),
      font_name(default_font_name()),
      font_size(24),
      font_step(1),
      line_spacing(0),
      tab_width(4),
      max_history(50),
      max_lines(1024),
      x_margin(10),
      y_margin(10),
      shell("/bin/ash"),
      command_file(paths::default_command_file()),
      log_file(paths::default_log_file()),
      keyboard_file(paths::default_keyboard_file()),
      user_cmd_file(paths::default_user_cmd_file()),
      emulation("none"),
      term("xterm"),
      full_refresh(0),
      keep_awake(Keep_Awake::busy) {
    // Every member has its default by now, so a check that refuses a value can simply return.
    parse_cfg_file();
    set_up_logger();
    // Must come before checked_font, which opens the font at this size, and before line_spacing,
    // whose lower limit is -font_size: the default 24 allows -24 to 100, a configured 30 allows
    // -30 to 100.
    checked_int("font_size", 6, 72, font_size);
    checked_font();
    checked_shell();
    checked_cmd_file();
    checked_keyboard_file();
    checked_user_cmd_file();
    checked_int("orientation", 0, 3, orientation);
    checked_int("check_interval", 50, 10000, check_interval);
    checked_int("font_step", 1, 10, font_step);
    checked_int("line_spacing", -font_size, 100, line_spacing);
    checked_int("tab_width", 2, 8, tab_width);
    checked_int("max_history", 0, 500, max_history);
    checked_int("max_lines", 20, 2147483647, max_lines);
    checked_int("x_margin", 0, 1000, x_margin);
    checked_int("y_margin", 0, 1000, y_margin);
    checked_int("full_refresh", 0, 1000, full_refresh);
    checked_emulation();
    checked_term();
    checked_keep_awake();
    // Every check erases its keyword, accepted or not. A new setting whose check forgets to do so
    // would be reported here as unsupported.
    for (const auto& entry : entries) {
        logger.warn() << "Unsupported keyword '" << entry.first << "' found in configuration file"
                      << std::endl;
    }
    logger.report_left_out();
}

void Config::parse_cfg_file() {
    std::string content;
    const std::string path = paths::config_file();
    const File_Read outcome = read_regular_file(path, true, content);
    // A missing file gets no warning; every setting then keeps its default.
    if (outcome == File_Read::not_regular || outcome == File_Read::failed) {
        // Nothing else would say why every setting has its default.
        logger.warn() << "Configuration file '" << path << "' " << unread_reason(outcome)
                      << ", it is ignored" << std::endl;
    }
    std::istringstream file(content);
    int line_number = 0;
    std::string line;
    while (std::getline(file, line)) {
        ++line_number;
        // A file with CRLF line ends reads like one with LF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The cut is at the first '#' wherever it stands, inside quotes too, so no value can
        // contain that character.
        const size_t comment = line.find('#');
        if (comment != std::string::npos) line.erase(comment);
        if (Utils::trim(line).empty()) continue;

        // Only the first colon splits the line, so a value may hold more of them: "log_file:
        // /tmp/a:b" gives the value /tmp/a:b.
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            logger.warn() << "Line " << line_number << " of configuration file "
                          << "is invalid (missing colon)" << std::endl;
            continue;
        }
        const std::string keyword = Utils::trim(line.substr(0, colon));
        const std::string value = Utils::trim(line.substr(colon + 1));
        if (keyword.empty()) {
            logger.warn() << "Missing keyword on line " << line_number << " of configuration file"
                          << std::endl;
            continue;
        }
        // The checks look keywords up in lower case, so "Font_Size" and "font_size" are one key.
        // Values keep their case.
        const std::string key = lowered(keyword);
        // emplace leaves an existing entry alone, so the first definition wins: "font_size: 20"
        // followed by "font_size: 30" gives 20 and a warning.
        if (!entries.emplace(key, value).second) {
            logger.warn() << "Redefinition of keyword '" << key << " on line " << line_number
                          << " of configuration file skipped" << std::endl;
        }
    }
}

// Strips one pair of surrounding quotes. An absent keyword, an empty value and a pair of quotes
// with nothing between them all give an empty string, which most callers take as not set.
std::string Config::get_cleaned_string(const std::string& keyword) const {
    const auto found = entries.find(keyword);
    if (found == entries.end()) return std::string();
    const std::string& value = found->second;
    if (!value.empty() && value.front() == '"' && value.back() == '"') {
        // A lone quote mark is both front and back of its value. Its size minus 2 would wrap
        // around, so it counts as empty.
        return value.size() < 2 ? std::string() : value.substr(1, value.size() - 2);
    }
    return value;
}

// Only the last line writes to out, so every refusal leaves the default in place. Both limits are
// allowed: orientation takes 0 and 3, but not 4.
void Config::checked_int(const std::string& keyword, int min, int max, int& out) {
    const auto found = entries.find(keyword);
    if (found == entries.end()) return;
    // Copied because erase destroys the entry that found points to. Erasing ahead of the tests
    // keeps a bad value from being reported again as an unsupported keyword.
    const std::string value = found->second;
    entries.erase(found);
    if (value.empty()) {
        logger.warn() << "Missing value for keyword '" << keyword << "' in configuration file"
                      << std::endl;
        return;
    }
    int number = 0;
    if (!Utils::to_int(number, value, 10)) {
        logger.warn() << "Value for keyword '" << keyword
                      << "' in configuration file isn't an integer" << std::endl;
        return;
    }
    if (number < min || number > max) {
        logger.warn() << "Value for keyword '" << keyword
                      << "' in configuration file isn't in the range [" << min << ", " << max << "]"
                      << std::endl;
        return;
    }
    out = number;
}

// Tries the requested file, then the default one. log_in_use ends up as the path that was
// attached, or stays empty when neither was, and checked_cmd_file relies on that.
void Config::set_up_logger() {
    const std::string requested = get_cleaned_string("log_file");
    bool attached = false;
    if (!requested.empty()) {
        // Has to be asked before set_file, since attaching the log is what would overwrite the
        // other file.
        const char* const overwritten = file_the_log_would_overwrite(requested);
        if (overwritten != nullptr) {
            logger.warn() << "Can't use log file '" << requested
                          << "' requested in configuration file, it is the " << overwritten
                          << std::endl;
        } else {
            attached = logger.set_file(requested);
            if (attached) log_in_use = requested;
            if (!attached) {
                logger.warn() << "Can't open log file '" << requested
                              << "' requested in configuration file" << std::endl;
            }
        }
    }
    if (!attached) {
        // Cleared so that the message below can't blame an error left behind by some earlier call.
        errno = 0;
        if (logger.set_file(log_file)) {
            log_in_use = log_file;
        } else {
            // Without a log nothing else could say it: a folder that cannot be written.
            const std::string text =
                "Can't open log file '" + log_file + "'" +
                (errno != 0 ? std::string(": ") + strerror(errno) : std::string()) +
                ". Nothing is logged or recorded in this run.";
            Message(ICON_WARNING, no_log_title, text.c_str(), no_log_box_ms);
        }
    }
    entries.erase("log_file");
}

// Runs while command_file and user_cmd_file are still unchecked, so settled_path works out what
// they will become. Comparing the requests alone would miss the defaults: without a command_file
// line, a log_file that names the default history must still be refused.
const char* Config::file_the_log_would_overwrite(const std::string& log_path) const {
    if (same_file(log_path, paths::config_file())) return "configuration file";
    if (same_file(log_path, paths::state_file())) return "settings file";
    if (same_file(log_path, settled_path("command_file", usable_command_file, command_file))) {
        return "command file";
    }
    if (same_file(log_path, settled_path("user_cmd_file", usable_user_cmd_file, user_cmd_file))) {
        return "user commands file";
    }
    return nullptr;
}

// Makes the same choice as checked_path without logging or erasing anything. The two must stay in
// step, or the log could be attached to a file that a later check settles on.
std::string Config::settled_path(const std::string& keyword, Path_Test usable,
                                 const std::string& fallback) const {
    const std::string requested = get_cleaned_string(keyword);
    return !requested.empty() && usable(requested) ? requested : fallback;
}

void Config::checked_font() {
    const std::string requested = get_cleaned_string("font_name");
    if (!requested.empty()) {
        // Opened only as a trial at the settled font size and closed at once; what is kept is the
        // name.
        ifont* font = OpenFont(requested.c_str(), font_size, 0);
        if (font != nullptr) {
            CloseFont(font);
            font_name = requested;
        } else {
            logger.warn() << "Can't use font '" << requested << "' requested in configuartion file"
                          << std::endl;
        }
    }
    entries.erase("font_name");
}

// The complaint has to end with an opening quote, because the path and the closing quote are
// written straight after it. An empty request keeps the default without a warning.
void Config::checked_path(const std::string& keyword, Path_Test usable, std::string& out,
                          const char* complaint) {
    const std::string requested = get_cleaned_string(keyword);
    if (!requested.empty()) {
        if (usable(requested)) {
            out = requested;
        } else {
            logger.warn() << complaint << requested << "' requested in configuration file"
                          << std::endl;
        }
    }
    entries.erase(keyword);
}

// Only a requested path is tested; the default shell is taken as it is. The entry goes before the
// early return, so an empty value isn't reported as an unsupported keyword.
void Config::checked_shell() {
    const std::string requested = get_cleaned_string("shell");
    entries.erase("shell");
    if (requested.empty()) return;
    const std::string why = why_not_a_shell(requested);
    if (why.empty()) {
        shell = requested;
        return;
    }
    shell_refusal = "Can't use shell '" + requested + "' requested in configuration file: " + why;
    logger.warn() << shell_refusal << std::endl;
}

void Config::checked_cmd_file() {
    // Each history write would replace the log or the settings, and each
    // start (or settings write) replace the history.
    const std::string requested = get_cleaned_string("command_file");
    const char* taken = nullptr;
    // Needs set_up_logger to have run. An empty log_in_use means that no log is attached and there
    // is nothing to collide with.
    if (!requested.empty() && !log_in_use.empty() && same_file(requested, log_in_use)) {
        taken = "log file";
    } else if (!requested.empty() && same_file(requested, paths::state_file())) {
        taken = "settings file";
    }
    if (taken != nullptr) {
        logger.warn() << "Can't use command file '" << requested
                      << "' requested in configuration file, it is the " << taken << std::endl;
        // Returning without checked_path leaves command_file at its default, so the entry has to
        // be erased here.
        entries.erase("command_file");
        return;
    }
    checked_path("command_file", usable_command_file, command_file, "Can't access command file '");
}

// This path is taken without a test. Asking entries directly tells an absent keyword, which keeps
// the default, from one with an empty value, which sets keyboard_file to an empty string.
void Config::checked_keyboard_file() {
    if (entries.count("keyboard_file") == 0) return;
    keyboard_file = get_cleaned_string("keyboard_file");
    entries.erase("keyboard_file");
}

void Config::checked_user_cmd_file() {
    checked_path("user_cmd_file", usable_user_cmd_file, user_cmd_file,
                 "Can't access default commands file '");
}

// Values are compared as written, so "vt" is taken while "VT" gets the warning and leaves the
// default "none".
void Config::checked_emulation() {
    const std::string requested = get_cleaned_string("emulation");
    if (requested == "none" || requested == "vt") {
        emulation = requested;
    } else if (!requested.empty()) {
        logger.warn() << "Value for keyword 'emulation' in configuration file isn't none or vt"
                      << std::endl;
    }
    entries.erase("emulation");
}

// As with emulation, an empty value keeps the default silently and an unknown word keeps it with a
// warning.
void Config::checked_keep_awake() {
    const std::string requested = get_cleaned_string("keep_awake");
    if (requested == "busy") {
        keep_awake = Keep_Awake::busy;
    } else if (requested == "always") {
        keep_awake = Keep_Awake::always;
    } else if (requested == "never") {
        keep_awake = Keep_Awake::never;
    } else if (!requested.empty()) {
        logger.warn() << "Value for keyword 'keep_awake' in configuration file isn't busy, "
                         "always or never"
                      << std::endl;
    }
    entries.erase("keep_awake");
}

// A refused name leaves "xterm" in place: "xterm 256" fails for its blank.
void Config::checked_term() {
    const std::string requested = get_cleaned_string("term");
    if (!requested.empty()) {
        if (is_terminal_type(requested)) {
            term = requested;
        } else {
            logger.warn() << "Can't use terminal type '" << requested
                          << "' requested in configuration file" << std::endl;
        }
    }
    entries.erase("term");
}

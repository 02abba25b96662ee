#include "config/config.h"

#include <unistd.h>

#include <cctype>
#include <fstream>

#include "config/logger.h"
#include "config/paths.h"
#include "config/utils.h"
#include "inkview.h"

namespace {

const int monospaced_font = 4;

std::string default_font_name() {
    const char* name = iv_get_default_font(static_cast<FONT_TYPE>(monospaced_font));
    return name != nullptr ? name : std::string();
}

std::string lowered(std::string text) {
    for (char& byte : text)
        byte = static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
    return text;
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
      user_cmd_file(paths::default_user_cmd_file()) {
    parse_cfg_file();
    set_up_logger();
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
    for (const auto& entry : entries) {
        logger.warn() << "Unsupported keyword '" << entry.first << "' found in configuration file"
                      << std::endl;
    }
}

void Config::parse_cfg_file() {
    std::ifstream file(paths::config_file());
    int line_number = 0;
    std::string line;
    while (file.good()) {
        if (!std::getline(file, line)) break;
        ++line_number;
        const size_t comment = line.find('#');
        if (comment != std::string::npos) line.erase(comment);
        if (Utils::trim(line).empty()) continue;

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
        const std::string key = lowered(keyword);
        if (!entries.emplace(key, value).second) {
            logger.warn() << "Redefinition of keyword '" << key << " on line " << line_number
                          << " of configuration file skipped" << std::endl;
        }
    }
}

std::string Config::get_cleaned_string(const std::string& keyword) const {
    const auto found = entries.find(keyword);
    if (found == entries.end()) return std::string();
    const std::string& value = found->second;
    if (!value.empty() && value.front() == '"' && value.back() == '"') {
        return value.size() < 2 ? std::string() : value.substr(1, value.size() - 2);
    }
    return value;
}

void Config::checked_int(const std::string& keyword, int min, int max, int& out) {
    const auto found = entries.find(keyword);
    if (found == entries.end()) return;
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

void Config::set_up_logger() {
    const std::string requested = get_cleaned_string("log_file");
    bool attached = false;
    if (!requested.empty()) {
        attached = logger.set_file(requested);
        if (!attached) {
            logger.warn() << "Can't open log file '" << requested
                          << "' requested in configuration file" << std::endl;
        }
    }
    if (!attached) logger.set_file(log_file);
    entries.erase("log_file");
}

void Config::checked_font() {
    const std::string requested = get_cleaned_string("font_name");
    if (!requested.empty()) {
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

void Config::checked_path(const std::string& keyword, int access_mode, std::string& out,
                          const char* complaint) {
    const std::string requested = get_cleaned_string(keyword);
    if (!requested.empty()) {
        if (access(requested.c_str(), access_mode) == 0) {
            out = requested;
        } else {
            logger.warn() << complaint << requested << "' requested in configuration file"
                          << std::endl;
        }
    }
    entries.erase(keyword);
}

void Config::checked_shell() {
    checked_path("shell", X_OK, shell, "Can't use shell '");
}

void Config::checked_cmd_file() {
    checked_path("command_file", R_OK, command_file, "Can't access command file '");
}

void Config::checked_keyboard_file() {
    if (entries.count("keyboard_file") == 0) return;
    keyboard_file = get_cleaned_string("keyboard_file");
    entries.erase("keyboard_file");
}

void Config::checked_user_cmd_file() {
    checked_path("user_cmd_file", R_OK, user_cmd_file, "Can't access default commands file '");
}

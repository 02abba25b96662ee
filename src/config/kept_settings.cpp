/*
 * Carries the font size and orientation chosen during a run over to the next start. The
 * constructor reads the settings file and puts the kept values into the Config, so it must run
 * before those two are used. Later changes only set waiting and start a timer; the timer's
 * callback, or the destructor at the latest, writes both settings in one go. Each is stored next
 * to the value the configuration had, which shows at the next start whether the configuration was
 * edited in between.
 */
#include "config/kept_settings.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <ostream>
#include <sstream>

#include "config/config.h"
#include "config/logger.h"
#include "config/paths.h"
#include "config/private_file.h"
#include "config/regular_file.h"
#include "config/storage_owner.h"
#include "config/utils.h"
#include "inkview.h"

namespace {

const char* const timer_name = "quenda_settings";
const char* const failure_title = "The settings can't be saved";
constexpr int failure_box_ms = 5000;
// A configured value is kept under the setting's keyword with this prefix.
const std::string configured_prefix = "config_";

struct Range {
    int min;
    int max;
};

// The same limits that Config checks, so the file can't bring in a value the configuration would
// be refused. A keyword without an entry here makes the whole file invalid.
const std::map<std::string, Range> ranges = {{"font_size", {6, 72}}, {"orientation", {0, 3}}};

// The file's values by keyword; false with the number of the first line that
// is not a known keyword with a value in its range.
bool parse(const std::string& content, std::map<std::string, int>& values, int& bad_line) {
    std::istringstream file(content);
    std::string line;
    for (bad_line = 1; std::getline(file, line); ++bad_line) {
        line = Utils::trim(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) return false;
        const std::string keyword = Utils::trim(line.substr(0, colon));
        const std::string setting =
            keyword.compare(0, configured_prefix.size(), configured_prefix) == 0
                ? keyword.substr(configured_prefix.size())
                : keyword;
        // The range is looked up without the prefix, but the value is stored under the full
        // keyword: "config_font_size: 24" is tested as font_size and kept as config_font_size. A
        // repeated keyword fails at emplace.
        const auto range = ranges.find(setting);
        int value = 0;
        if (range == ranges.end() ||
            !Utils::to_int(value, Utils::trim(line.substr(colon + 1)), 10) ||
            value < range->second.min || value > range->second.max ||
            !values.emplace(keyword, value).second) {
            return false;
        }
    }
    return true;
}

bool font_opens(const std::string& name, int size) {
    ifont* font = OpenFont(name.c_str(), size, 0);
    if (font == nullptr) return false;
    CloseFont(font);
    return true;
}

}  // namespace

Kept_Settings* Kept_Settings::s_handling_settings = nullptr;

// The configured values are copied from config before read replaces them there with the kept ones;
// write needs the originals for its config_ lines.
Kept_Settings::Kept_Settings(Config& config)
    : logger(config.logger),
      path(paths::state_file()),
      font_size{"font_size", config.font_size, config.font_size},
      orientation{"orientation", config.orientation, config.orientation} {
    s_handling_settings = this;
    clock_gettime(CLOCK_REALTIME, &started);
    remove_stale_temporaries(path, started);
    storage_owner::remove_stale_probes(directory_of(path), started);
    read(config);
}

Kept_Settings::~Kept_Settings() {
    // Comes first, as a change whose timer hasn't fired yet would otherwise be lost.
    write_pending();
    if (s_handling_settings == this) s_handling_settings = nullptr;
}

void Kept_Settings::read(Config& config) {
    std::string content;
    const File_Read outcome = read_own_regular_file(path, content);
    if (outcome != File_Read::read) {
        if (outcome == File_Read::not_regular) {
            logger.warn() << "Settings file '" << path
                          << "' isn't a regular file of this user, it is ignored" << std::endl;
        } else if (outcome == File_Read::failed) {
            logger.warn() << "Settings file '" << path << "' can't be read: " << strerror(errno)
                          << ", it is left as it is" << std::endl;
        }
        // What is there is never replaced by what this run chooses.
        writable = outcome == File_Read::missing;
        return;
    }
    std::map<std::string, int> values;
    int bad_line = 0;
    if (!parse(content, values, bad_line)) {
        logger.warn() << "Line " << bad_line << " of settings file '" << path
                      << "' is invalid, the file is ignored" << std::endl;
        return;
    }
    for (Setting* setting : {&font_size, &orientation}) {
        const auto kept = values.find(setting->keyword);
        const auto seen = values.find(configured_prefix + setting->keyword);
        // A kept value counts only together with its config_ line, since without that no change of
        // the configuration could be noticed.
        if (kept == values.end() || seen == values.end()) continue;
        // With "font_size: 30" and "config_font_size: 24" in the file, a configuration that still
        // says 24 gives 30. One that now says 28 gives 28, and the pair is rewritten as 28 and 28.
        if (seen->second != setting->configured) {
            // The configuration has changed since: its value stays, and is remembered.
            waiting = true;
        } else if (setting != &font_size || font_opens(config.font_name, kept->second)) {
            // A font size is taken over only if the configured font opens at it; otherwise the
            // configured size stays.
            setting->current = kept->second;
        }
    }
    config.font_size = font_size.current;
    config.orientation = orientation.current;
    if (waiting) SetWeakTimer(timer_name, static_write_timer, write_delay_ms);
}

void Kept_Settings::write_pending() {
    if (waiting) write();
}

void Kept_Settings::font_size_changed(int size) {
    change(font_size, size);
}

void Kept_Settings::orientation_changed(int new_orientation) {
    change(orientation, new_orientation);
}

// Setting the value already in use causes no write. The new value is held in memory until the
// timer or write_pending saves it.
void Kept_Settings::change(Setting& setting, int value) {
    if (value == setting.current) return;
    setting.current = value;
    waiting = true;
    SetWeakTimer(timer_name, static_write_timer, write_delay_ms);
}

// When writable is false the change is dropped and lasts for this run only. After a failed write,
// waiting is set again but no timer is started, so the next attempt comes with a change or with
// write_pending.
void Kept_Settings::write() {
    waiting = false;
    if (!writable) return;
    std::ostringstream content;
    content << "# What the terminal's user chose while it ran, for its next start. A\n"
               "# config_ line holds what the configuration said then: a value the\n"
               "# configuration has changed since wins over the kept one.\n";
    for (const Setting* setting : {&font_size, &orientation}) {
        content << setting->keyword << ": " << setting->current << "\n"
                << configured_prefix << setting->keyword << ": " << setting->configured << "\n";
    }
    // Cleared so that a failure which sets no errno isn't reported with an old one.
    errno = 0;
    const std::string file = Utils::prepare_file_creation(path);
    if (!file.empty() && replace_private_file(file, content.str())) return;
    const int error = errno;
    // A full storage may be full of what earlier kills left.
    if (!file.empty()) remove_stale_temporaries(path, started);
    // Written with the next change, or at the end of the run.
    waiting = true;
    // The log line and the message box come once a run, however often the write fails.
    if (failure_told) return;
    failure_told = true;
    const std::string failure = "Can't save settings file '" + path + "'" +
                                (error != 0 ? std::string(": ") + strerror(error) : "");
    logger.warn() << failure << ", the settings are kept and saved with the next change"
                  << std::endl;
    const std::string text = failure + ". It is tried again with the next change.";
    Message(ICON_WARNING, failure_title, text.c_str(), failure_box_ms);
}

// The callback has no context, so it goes through the static pointer, which is null once that
// instance is gone. waiting is false if write_pending has already saved the change.
void Kept_Settings::static_write_timer() {
    if (s_handling_settings && s_handling_settings->waiting) s_handling_settings->write();
}

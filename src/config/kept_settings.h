// The font size and the orientation the user chose while running, kept for
// the next start in a state file of the application's own; the configuration
// file is never written. Beside each kept value the file holds what the
// configuration said when it was kept: a value the configuration has changed
// since wins over the kept one.
#pragma once

#include <time.h>

#include <string>

class Config;
class Logger;

class Kept_Settings {
public:
    // Reads the state file and puts its values into the settings where the
    // configuration still says what it said then.
    explicit Kept_Settings(Config& config);
    // Writes a change still waiting.
    ~Kept_Settings();
    Kept_Settings(const Kept_Settings&) = delete;
    Kept_Settings& operator=(const Kept_Settings&) = delete;

    // A change is written a moment later, so that a run of steps costs one write.
    void font_size_changed(int size);
    void orientation_changed(int orientation);
    // Writes a change still waiting now: the reader may sleep or end the application.
    void write_pending();

    static constexpr int write_delay_ms = 1000;

private:
    struct Setting {
        const char* keyword;
        int configured;  // what the configuration says now
        int current;     // what the session uses
    };

    void read(Config& config);
    void change(Setting& setting, int value);
    // A failure keeps the change waiting, and is said once a run.
    void write();
    static void static_write_timer();

    static Kept_Settings* s_handling_settings;

    Logger& logger;
    std::string path;
    timespec started{};  // temporaries older than this were left by a killed run
    Setting font_size;
    Setting orientation;
    bool waiting = false;
    bool writable = true;       // false when a file is there that could not be read
    bool failure_told = false;  // a failed save is said once a run
};

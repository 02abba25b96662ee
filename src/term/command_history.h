// The command history: each command once, ordered by last use, kept across
// runs in a file of one command per line (its rules in history_format.*).
#pragma once

#include <time.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/handling.h"

class Config;
class Logger;

class Command_History {
public:
    // Shows a line of the terminal's own among the shell's output.
    using Tell = std::function<void(const std::string& line)>;

    Command_History(Config& config, Tell tell);
    ~Command_History();
    Command_History(const Command_History&) = delete;
    Command_History& operator=(const Command_History&) = delete;

    // A command is written to the history this long after it was sent, once
    // the answer's first read and draw are done; a kill loses at most that
    // moment's commands.
    static constexpr int history_delay_ms = 20;

    void save_command(const std::string& command);
    std::string last_command() const;
    const std::vector<std::string>& command_list() const { return history; }
    // Reads the file, and clears what earlier kills left beside it. False,
    // after saying so in the log and on the screen, when a file is there that
    // could not be read: it is then never written.
    bool read_cmd_file();
    // False when the file could not be replaced, or is not to be (it was not
    // read); what a kill left is then cleared, and the failure said once a
    // run, in the log and on the screen.
    bool write_cmd_file();
    // A command joined the history: written a moment later, as writing
    // waits for the disk and would hold off the read of the answer.
    void history_due();

private:
    bool read_file();
    static void static_history_timer();
    void write_due();
    void remove_stale_history_files() const;

    Logger& logger;
    Tell tell;
    int32_t history_limit;
    std::string history_path;
    std::vector<std::string> history;
    bool history_read = false;  // only a history that was read is written back
    bool history_unsaved = false;
    bool save_failure_told = false;
    timespec started{};  // when this run began, on the clock of file times

    static Handling<Command_History> s_handling_history;
};

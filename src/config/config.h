// The settings, read once at start from the configuration file.
#pragma once

#include <map>
#include <string>

class Logger;

// When the terminal keeps the reader from standby: while a command runs in the
// shell's foreground, for the whole session, or never.
enum class Keep_Awake { busy, always, never };

class Config {
public:
    explicit Config(Logger& logger);

    Logger& logger;
    std::map<std::string, std::string> entries;
    int orientation;
    int check_interval;
    std::string font_name;
    int font_size;
    int font_step;
    int line_spacing;
    int tab_width;
    int max_history;
    int max_lines;
    int x_margin;
    int y_margin;
    std::string shell;
    // Why the shell the configuration named was refused (the default runs
    // instead); empty when it named none or it was taken.
    std::string shell_refusal;
    std::string command_file;
    std::string log_file;
    std::string keyboard_file;
    std::string user_cmd_file;
    // How the shell's output is shown: "none" as plain text, "vt" on an emulated terminal screen.
    std::string emulation;
    std::string term;  // TERM for the shell on the emulated screen
    int full_refresh;  // every Nth panel update is a full one; 0 never
    Keep_Awake keep_awake;

    bool emulating() const { return emulation == "vt"; }

private:
    using Path_Test = bool (*)(const std::string& path);

    void parse_cfg_file();
    std::string get_cleaned_string(const std::string& keyword) const;
    void checked_int(const std::string& keyword, int min, int max, int& out);
    void set_up_logger();
    // What the log would empty if attached there: a name for the message, or null.
    const char* file_the_log_would_overwrite(const std::string& log_path) const;
    // The path a path setting will settle to: the requested one when it passes.
    std::string settled_path(const std::string& keyword, Path_Test usable,
                             const std::string& fallback) const;
    void checked_font();
    // Settles a path setting that must pass the test.
    void checked_path(const std::string& keyword, Path_Test usable, std::string& out,
                      const char* complaint);
    void checked_shell();
    void checked_cmd_file();
    void checked_keyboard_file();
    void checked_user_cmd_file();
    void checked_emulation();
    void checked_term();
    void checked_keep_awake();

    std::string log_in_use;  // the path the log was attached at, or empty
};

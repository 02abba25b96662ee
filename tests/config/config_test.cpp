#include "config/config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <string>
#include <vector>

#include "config/logger.h"
#include "sim.h"
#include "support/temp_root.h"

namespace {

const char* const log_path = "system/share/quenda/quenda.log";

class Config_File : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }

    Config load(const std::string& text) {
        root.write_config(text);
        return Config(logger);
    }
    std::string log() const { return root.read(log_path); }

    // A file below the root with the given permission bits.
    std::string make_file(const std::string& relative, mode_t mode) const {
        root.write(relative, "content\n");
        EXPECT_EQ(chmod(root.file(relative).c_str(), mode), 0);
        return root.file(relative);
    }

    Temp_Root root;
    Logger logger;
};

TEST_F(Config_File, WithoutAFileEverySettingHasItsDefault) {
    Config config(logger);
    EXPECT_EQ(config.orientation, 0);
    EXPECT_EQ(config.check_interval, 100);
    EXPECT_EQ(config.font_name, "DejaVu Sans Mono");
    EXPECT_EQ(config.font_size, 24);
    EXPECT_EQ(config.font_step, 1);
    EXPECT_EQ(config.line_spacing, 0);
    EXPECT_EQ(config.tab_width, 4);
    EXPECT_EQ(config.max_history, 50);
    EXPECT_EQ(config.max_lines, 1024);
    EXPECT_EQ(config.x_margin, 10);
    EXPECT_EQ(config.y_margin, 10);
    EXPECT_EQ(config.shell, "/bin/ash");
    EXPECT_EQ(config.command_file, root.file("system/share/quenda/quenda.cmd"));
    EXPECT_EQ(config.log_file, root.file(log_path));
    EXPECT_EQ(config.keyboard_file, root.file("system/share/quenda/quenda.kbd"));
    EXPECT_EQ(config.user_cmd_file, root.file("system/share/quenda/user.cmd"));
    EXPECT_TRUE(config.entries.empty());

    EXPECT_TRUE(logger.has_file());
    logger.info() << "after the config" << std::endl;
    EXPECT_EQ(log(), "INFO: after the config\n");
}

TEST_F(Config_File, EmptyFilesAreNotReportedButAFolderIs) {
    const std::string texts[] = {"", "\n\n", "# only a comment\n   # and another\n"};
    for (const auto& text : texts) {
        Config config = load(text);
        EXPECT_EQ(config.font_size, 24);
    }
    EXPECT_EQ(log(), "");

    Temp_Root other;
    ASSERT_EQ(mkdir(other.file("system").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(other.file("system/config").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(other.file("system/config/quenda.cfg").c_str(), 0700), 0);
    Logger other_logger;
    Config config(other_logger);
    EXPECT_EQ(config.font_size, 24);
    EXPECT_EQ(other.read(log_path), "WARN: Configuration file '" +
                                        other.file("system/config/quenda.cfg") +
                                        "' isn't a regular file, it is ignored\n");
}

// A huge broken configuration cannot fill the storage with its warnings.
TEST_F(Config_File, AFiftyMegabyteConfigurationGivesALogOfAFewKilobytes) {
    std::string text;
    const std::string broken = "a line without a colon, and long enough to fill fifty megabytes\n";
    while (text.size() < 50 * 1024 * 1024) text += broken;
    load(text);
    const std::string written = log();
    EXPECT_LT(written.size(), 4096u);
    EXPECT_NE(written.find("WARN: Line 10 of configuration file is invalid (missing colon)\n"
                           "WARN: " +
                           std::to_string(text.size() / broken.size() - 10) +
                           " more log lines like 'WARN: Line # of configuration file is invalid "
                           "(missing colon)' are left out\n"),
              std::string::npos)
        << written;
}

struct Int_Case {
    const char* text;
    int Config::*field;
    int expected;
    const char* log;
};

TEST_F(Config_File, IntegerSettings) {
    const Int_Case cases[] = {
        {"font_size: 30\n", &Config::font_size, 30, ""},
        {"Font_Size: 30\n", &Config::font_size, 30, ""},
        {"FONT_SIZE: 100\n", &Config::font_size, 24,
         "WARN: Value for keyword 'font_size' in configuration file isn't in the range [6, 72]\n"},
        {"font_size: 30 # larger\n", &Config::font_size, 30, ""},
        {"font_size:30", &Config::font_size, 30, ""},
        {"font_size : 30\r\n", &Config::font_size, 30, ""},
        {"\t font_size\t:\t+30 \t\n", &Config::font_size, 30, ""},
        {"font_size: \"24\"\n", &Config::font_size, 24,
         "WARN: Value for keyword 'font_size' in configuration file isn't an integer\n"},
        {"font_size: 2 4\n", &Config::font_size, 24,
         "WARN: Value for keyword 'font_size' in configuration file isn't an integer\n"},
        {"font_size:\n", &Config::font_size, 24,
         "WARN: Missing value for keyword 'font_size' in configuration file\n"},
        {"font_size: # nothing left\n", &Config::font_size, 24,
         "WARN: Missing value for keyword 'font_size' in configuration file\n"},
        {"max_lines: 12345678901\n", &Config::max_lines, 1024,
         "WARN: Value for keyword 'max_lines' in configuration file isn't an integer\n"},
        {"max_lines: 2147483647\n", &Config::max_lines, INT_MAX, ""},
        {"max_lines: 2147483648\n", &Config::max_lines, 1024,
         "WARN: Value for keyword 'max_lines' in configuration file isn't an integer\n"},
        {"line_spacing: -30\n", &Config::line_spacing, 0,
         "WARN: Value for keyword 'line_spacing' in configuration file isn't in the range [-24, "
         "100]\n"},
        {"line_spacing: -24\n", &Config::line_spacing, -24, ""},
        {"line_spacing: -30\nfont_size: 30\n", &Config::line_spacing, -30, ""},
        {"font_size: 30\nline_spacing: -31\n", &Config::line_spacing, 0,
         "WARN: Value for keyword 'line_spacing' in configuration file isn't in the range [-30, "
         "100]\n"},
        {"font_size: 100\nline_spacing: -30\n", &Config::line_spacing, 0,
         "WARN: Value for keyword 'font_size' in configuration file isn't in the range [6, 72]\n"
         "WARN: Value for keyword 'line_spacing' in configuration file isn't in the range [-24, "
         "100]\n"},
    };
    for (const auto& c : cases) {
        Temp_Root fresh;
        Logger fresh_logger;
        fresh.write_config(c.text);
        Config config(fresh_logger);
        EXPECT_EQ(config.*c.field, c.expected) << c.text;
        EXPECT_EQ(fresh.read(log_path), c.log) << c.text;
        EXPECT_TRUE(config.entries.empty()) << c.text;
    }
}

struct Bounds {
    const char* keyword;
    int Config::*field;
    int min;
    int max;
    int fallback;
};

std::string range_warning(const Bounds& b) {
    return "WARN: Value for keyword '" + std::string(b.keyword) +
           "' in configuration file isn't in the range [" + std::to_string(b.min) + ", " +
           std::to_string(b.max) + "]\n";
}

TEST_F(Config_File, EveryIntegerAcceptsItsBoundsAndNothingBeyond) {
    const Bounds table[] = {
        {"font_size", &Config::font_size, 6, 72, 24},
        {"orientation", &Config::orientation, 0, 3, 0},
        {"check_interval", &Config::check_interval, 50, 10000, 100},
        {"font_step", &Config::font_step, 1, 10, 1},
        {"line_spacing", &Config::line_spacing, -24, 100, 0},
        {"tab_width", &Config::tab_width, 2, 8, 4},
        {"max_history", &Config::max_history, 0, 500, 50},
        {"max_lines", &Config::max_lines, 20, INT_MAX, 1024},
        {"x_margin", &Config::x_margin, 0, 1000, 10},
        {"y_margin", &Config::y_margin, 0, 1000, 10},
    };
    for (const auto& b : table) {
        struct Probe {
            long long value;
            bool accepted;
        };
        const Probe probes[] = {{b.min, true}, {b.max, true}, {b.min - 1LL, false}};
        for (const auto& probe : probes) {
            Temp_Root fresh;
            Logger fresh_logger;
            fresh.write_config(std::string(b.keyword) + ": " + std::to_string(probe.value) + "\n");
            Config config(fresh_logger);
            const std::string what = std::string(b.keyword) + " " + std::to_string(probe.value);
            EXPECT_EQ(config.*b.field, probe.accepted ? probe.value : b.fallback) << what;
            EXPECT_EQ(fresh.read(log_path), probe.accepted ? "" : range_warning(b)) << what;
        }
        if (b.max == INT_MAX) continue;
        Temp_Root fresh;
        Logger fresh_logger;
        fresh.write_config(std::string(b.keyword) + ": " + std::to_string(b.max + 1) + "\n");
        Config config(fresh_logger);
        EXPECT_EQ(config.*b.field, b.fallback) << b.keyword;
        EXPECT_EQ(fresh.read(log_path), range_warning(b)) << b.keyword;
    }
}

struct String_Case {
    const char* text;
    std::string Config::*field;
    std::string expected;
};

TEST_F(Config_File, QuotesAroundStringValues) {
    const String_Case cases[] = {
        {"keyboard_file: \"  spaced out  \"\n", &Config::keyboard_file, "  spaced out  "},
        {"keyboard_file:\n", &Config::keyboard_file, ""},
        {"keyboard_file: \"\"\n", &Config::keyboard_file, ""},
        {"keyboard_file: \"\n", &Config::keyboard_file, ""},
        {"keyboard_file: \"open\n", &Config::keyboard_file, "\"open"},
        {"keyboard_file: close\"\n", &Config::keyboard_file, "close\""},
        {"keyboard_file: \"in\"side\"\n", &Config::keyboard_file, "in\"side"},
        {"keyboard_file: \"cut # by the comment\"\n", &Config::keyboard_file, "\"cut"},
        {"keyboard_file: c:/Mixed/Case:2\n", &Config::keyboard_file, "c:/Mixed/Case:2"},
        {"shell: \"/bin/sh\"\n", &Config::shell, "/bin/sh"},
        {"shell:\n", &Config::shell, "/bin/ash"},
        {"shell: \"\"\n", &Config::shell, "/bin/ash"},
        {"font_name: \"\"\n", &Config::font_name, "DejaVu Sans Mono"},
        {"font_name: sim:mono\n", &Config::font_name, "sim:mono"},
        {"font_name: \"DejaVu Sans Mono\"\n", &Config::font_name, "DejaVu Sans Mono"},
    };
    for (const auto& c : cases) {
        Temp_Root fresh;
        Logger fresh_logger;
        fresh.write_config(c.text);
        Config config(fresh_logger);
        EXPECT_EQ(config.*c.field, c.expected) << c.text;
        EXPECT_EQ(fresh.read(log_path), "") << c.text;
        EXPECT_TRUE(config.entries.empty()) << c.text;
    }
}

TEST_F(Config_File, FilesAndProgramsAreTestedBeforeUse) {
    const std::string tool = make_file("bin/tool", 0755);
    const std::string not_executable = make_file("bin/plain", 0644);
    const std::string history = make_file("data/history", 0644);
    const std::string commands = make_file("data/commands", 0644);
    Config accepted = load("shell: " + tool + "\ncommand_file: " + history + "\nuser_cmd_file: \"" +
                           commands + "\"\n");
    EXPECT_EQ(accepted.shell, tool);
    EXPECT_EQ(accepted.command_file, history);
    EXPECT_EQ(accepted.user_cmd_file, commands);
    EXPECT_EQ(log(), "");

    Temp_Root fresh;
    Logger fresh_logger;
    const std::string missing = fresh.file("missing");
    fresh.write_config("user_cmd_file: " + missing + "/user.cmd\ncommand_file: " + missing +
                       "/quenda.cmd\nshell: " + not_executable + "\n");
    Config rejected(fresh_logger);
    EXPECT_EQ(rejected.shell, "/bin/ash");
    EXPECT_EQ(rejected.command_file, fresh.file("system/share/quenda/quenda.cmd"));
    EXPECT_EQ(rejected.user_cmd_file, fresh.file("system/share/quenda/user.cmd"));
    EXPECT_TRUE(rejected.entries.empty());
    EXPECT_EQ(fresh.read(log_path), "WARN: Can't use shell '" + not_executable +
                                        "' requested in configuration file: it is not "
                                        "executable\n"
                                        "WARN: Can't access command file '" +
                                        missing +
                                        "/quenda.cmd' requested in configuration file\n"
                                        "WARN: Can't access default commands file '" +
                                        missing + "/user.cmd' requested in configuration file\n");
}

struct Refused_Shell_Case {
    const char* name;
    const char* shell;  // below the root, or absolute
    const char* why;
};

TEST_F(Config_File, ARefusedShellSaysWhichAndWhy) {
    make_file("bin/plain", 0644);
    make_file("bin/tool", 0755);
    const Refused_Shell_Case cases[] = {
        {"missing", "bin/missing", "No such file or directory"},
        {"a folder", "bin", "it is a folder"},
        {"not executable", "bin/plain", "it is not executable"},
        {"with arguments", "bin/tool -l",
         "No such file or directory (shell takes the path of a program, without arguments)"},
    };
    for (const Refused_Shell_Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shell = root.file(c.shell);
        Config config = load("shell: " + shell + "\n");
        const std::string refusal =
            "Can't use shell '" + shell + "' requested in configuration file: " + c.why;
        EXPECT_EQ(config.shell, "/bin/ash");
        EXPECT_EQ(config.shell_refusal, refusal);
        EXPECT_EQ(log(), "WARN: " + refusal + "\n");
    }
    Config taken = load("shell: " + root.file("bin/tool") + "\n");
    EXPECT_EQ(taken.shell_refusal, "");
}

TEST_F(Config_File, AFontThatCannotBeOpenedKeepsTheDefault) {
    Config config = load("font_name: \"No Such Family\"\n");
    EXPECT_EQ(config.font_name, "DejaVu Sans Mono");
    EXPECT_EQ(log(), "WARN: Can't use font 'No Such Family' requested in configuartion file\n");
}

TEST_F(Config_File, ProblemsAreReportedInSettlingOrder) {
    Config config = load(
        "# a comment line\n"
        "Zeta: 1\n"
        "   \n"
        "shell: /no/such/shell\n"
        "font_size: 100\n"
        ":nokey\n"
        "no colon here\n"
        "alpha: 2\n"
        "FONT_size: 12\n"
        "  \t # blanks before a comment\n"
        "tab_width: 9\n"
        "Font_Name: No Such Family\n"
        "\xC9T\xC9: 3\n"
        "max_history: \n"
        "orientation: 3");
    EXPECT_EQ(config.font_size, 24);
    EXPECT_EQ(config.tab_width, 4);
    EXPECT_EQ(config.orientation, 3);
    EXPECT_EQ(log(),
              "WARN: Line 3 of configuration file is invalid (missing colon)\n"
              "WARN: Missing keyword on line 6 of configuration file\n"
              "WARN: Line 7 of configuration file is invalid (missing colon)\n"
              "WARN: Redefinition of keyword 'font_size on line 9 of configuration file skipped\n"
              "WARN: Line 10 of configuration file is invalid (missing colon)\n"
              "WARN: Value for keyword 'font_size' in configuration file isn't in the range [6, "
              "72]\n"
              "WARN: Can't use font 'No Such Family' requested in configuartion file\n"
              "WARN: Can't use shell '/no/such/shell' requested in configuration file: No such "
              "file or directory\n"
              "WARN: Value for keyword 'tab_width' in configuration file isn't in the range [2, "
              "8]\n"
              "WARN: Missing value for keyword 'max_history' in configuration file\n"
              "WARN: Unsupported keyword 'alpha' found in configuration file\n"
              "WARN: Unsupported keyword 'zeta' found in configuration file\n"
              "WARN: Unsupported keyword '\\xc9t\\xc9' found in configuration file\n");
}

TEST_F(Config_File, TheFirstDefinitionWins) {
    const std::string tool = make_file("bin/tool", 0755);
    Config config = load("keyboard_file: first\nshell: " + tool +
                         "\n\n# comment\nKeyboard_File: second\nshell: /bin/other\n");
    EXPECT_EQ(config.keyboard_file, "first");
    EXPECT_EQ(config.shell, tool);
    EXPECT_EQ(log(),
              "WARN: Redefinition of keyword 'keyboard_file on line 5 of configuration file "
              "skipped\n"
              "WARN: Redefinition of keyword 'shell on line 6 of configuration file skipped\n");
}

TEST_F(Config_File, CarriageReturnsAreReadLikePlainLineEnds) {
    const std::string lines[] = {"font_size: 30",          "  ",     "", "tab_width: 9 # too wide",
                                 "keyboard_file: \"k b\"", "beta: 1"};
    std::string plain;
    std::string crlf;
    for (const auto& line : lines) {
        plain += line + "\n";
        crlf += line + "\r\n";
    }
    Config from_plain = load(plain);
    const std::string plain_log = log();

    Temp_Root fresh;
    Logger fresh_logger;
    fresh.write_config(crlf);
    Config from_crlf(fresh_logger);
    EXPECT_EQ(from_crlf.font_size, 30);
    EXPECT_EQ(from_crlf.font_size, from_plain.font_size);
    EXPECT_EQ(from_crlf.keyboard_file, "k b");
    EXPECT_EQ(from_crlf.keyboard_file, from_plain.keyboard_file);
    EXPECT_EQ(fresh.read(log_path), plain_log);
    EXPECT_EQ(plain_log,
              "WARN: Line 2 of configuration file is invalid (missing colon)\n"
              "WARN: Value for keyword 'tab_width' in configuration file isn't in the range [2, "
              "8]\n"
              "WARN: Unsupported keyword 'beta' found in configuration file\n");
}

TEST_F(Config_File, TheConfiguredLogFileGetsTheParserWarnings) {
    Config config = load("no colon\nlog_file: \"" + root.file("elsewhere/my.log") + "\"\n");
    EXPECT_EQ(config.log_file, root.file(log_path));
    EXPECT_TRUE(config.entries.empty());
    logger.info() << "later" << std::endl;
    EXPECT_EQ(root.read("elsewhere/my.log"),
              "WARN: Line 1 of configuration file is invalid (missing colon)\nINFO: later\n");
    EXPECT_EQ(log(), "");
}

TEST_F(Config_File, AnUnusableLogFileFallsBackToTheDefault) {
    const std::string requested = root.file("logs/");
    Config config = load("no colon\nlog_file: " + requested + "\nother: x\n");
    EXPECT_TRUE(logger.has_file());
    EXPECT_EQ(log(),
              "WARN: Line 1 of configuration file is invalid (missing colon)\n"
              "WARN: Can't open log file '" +
                  requested +
                  "' requested in configuration file\n"
                  "WARN: Unsupported keyword 'other' found in configuration file\n");
}

struct Overwriting_Case {
    const char* name;  // the file's name in the warning
    std::string log_file;
    std::string more;  // further lines of the configuration
    std::string kept;  // the file below the root that the log must not empty
};

TEST(Config_Log_File, ALogFileThatIsAnotherFileOfTheApplicationIsRefused) {
    const Overwriting_Case cases[] = {
        {"configuration file", "system/config/quenda.cfg", "", "system/config/quenda.cfg"},
        {"configuration file", "system/config/../config/quenda.cfg", "",
         "system/config/quenda.cfg"},
        {"command file", "system/share/quenda/quenda.cmd", "", "system/share/quenda/quenda.cmd"},
        {"command file", "mine.cmd", "command_file: ROOT/mine.cmd\n", "mine.cmd"},
        {"user commands file", "system/share/quenda/user.cmd", "", "system/share/quenda/user.cmd"},
        {"user commands file", "link-to-user.cmd", "", "system/share/quenda/user.cmd"},
        {"settings file", "system/share/quenda/quenda.state", "",
         "system/share/quenda/quenda.state"},
    };
    for (const Overwriting_Case& c : cases) {
        sim::reset();
        Temp_Root root;
        Logger logger;
        root.write("system/share/quenda/quenda.cmd", "ls\n");
        root.write("system/share/quenda/user.cmd", "date\n");
        root.write("mine.cmd", "pwd\n");
        root.write("system/share/quenda/quenda.state", "font_size: 30\n");
        ASSERT_EQ(symlink(root.file("system/share/quenda/user.cmd").c_str(),
                          root.file("link-to-user.cmd").c_str()),
                  0);
        std::string more = c.more;
        const size_t placeholder = more.find("ROOT");
        if (placeholder != std::string::npos) more.replace(placeholder, 4, root.path());
        const std::string config_text = "log_file: " + root.file(c.log_file) + "\n" + more;
        root.write_config(config_text);
        const std::string kept_before = root.read(c.kept);

        Config config(logger);
        EXPECT_TRUE(logger.has_file()) << c.log_file;
        EXPECT_EQ(root.read(c.kept), kept_before) << c.log_file;
        EXPECT_EQ(root.read(log_path), "WARN: Can't use log file '" + root.file(c.log_file) +
                                           "' requested in configuration file, it is the " +
                                           c.name + "\n")
            << c.log_file;
    }
}

TEST(Config_Command_File, ACommandFileThatIsTheLogOrTheSettingsIsRefused) {
    struct Case {
        const char* name;
        std::string lines;  // ROOT stands for the storage root
        const char* taken;
    };
    const Case cases[] = {
        {"the default log", "command_file: ROOT/system/share/quenda/quenda.log\n", "log file"},
        {"the default log by another path",
         "command_file: ROOT/system/share/../share/quenda/quenda.log\n", "log file"},
        {"the configured log", "log_file: ROOT/my.log\ncommand_file: ROOT/my.log\n", "log file"},
        {"the settings", "command_file: ROOT/system/share/quenda/quenda.state\n", "settings file"},
    };
    for (const Case& c : cases) {
        sim::reset();
        Temp_Root root;
        Logger logger;
        std::string lines = c.lines;
        for (size_t at; (at = lines.find("ROOT")) != std::string::npos;) {
            lines.replace(at, 4, root.path());
        }
        root.write_config(lines);
        const size_t value = lines.rfind("command_file: ") + std::string("command_file: ").size();
        const std::string requested = lines.substr(value, lines.size() - value - 1);

        Config config(logger);
        EXPECT_EQ(config.command_file, root.file("system/share/quenda/quenda.cmd")) << c.name;
        const std::string warning = "WARN: Can't use command file '" + requested +
                                    "' requested in configuration file, it is the " + c.taken +
                                    "\n";
        const std::string log = c.lines.find("log_file") == std::string::npos ? log_path : "my.log";
        EXPECT_EQ(root.read(log), warning) << c.name;
    }
}

TEST_F(Config_File, WithoutAnyUsableLogFileTheLogStaysInMemory) {
    root.write("system/share", "a plain file where a directory belongs");
    Config config = load("log_file: " + root.file("system/share/x.log") + "\n");
    EXPECT_FALSE(logger.has_file());
    EXPECT_EQ(config.font_size, 24);
    ASSERT_TRUE(sim::message_open()) << "nothing says there is no log";
    EXPECT_EQ(sim::message_text(), "Can't open log file '" + config.log_file +
                                       "': Not a directory. Nothing is logged or recorded in "
                                       "this run.");
}

}  // namespace

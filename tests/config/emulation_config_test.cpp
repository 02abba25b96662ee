// The settings of the emulated screen, of full panel updates and of standby:
// defaults, accepted values and the warnings for the rest.
#include <gtest/gtest.h>

#include <string>

#include "config/config.h"
#include "config/logger.h"
#include "sim.h"
#include "support/temp_root.h"

namespace {

// Members are destroyed in reverse order, so the logger goes before the temporary root that holds
// its file.
class Emulation_Config : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }

    std::string log() const { return root.read("system/share/quenda/quenda.log"); }

    Temp_Root root;
    Logger logger;
};

// The test writes no configuration of its own, so these are the values a setting has when nothing
// names it. The table below expects the same ones after a refused value.
TEST_F(Emulation_Config, WithoutTheKeywordsTheTextIsPlainAndRefreshesNeverFull) {
    Config config(logger);
    EXPECT_EQ(config.emulation, "none");
    EXPECT_FALSE(config.emulating());
    EXPECT_EQ(config.term, "xterm");
    EXPECT_EQ(config.full_refresh, 0);
    EXPECT_EQ(config.keep_awake, Keep_Awake::busy);
}

// The keep_awake member stands last because it has a default, so the rows about other settings can
// leave it out.
struct Setting_Case {
    const char* line;
    const char* emulation;
    const char* term;
    int full_refresh;
    const char* warning;  // empty: none
    Keep_Awake keep_awake = Keep_Awake::busy;
};

// Each row is a whole configuration of one line. Keywords match in any case ("Emulation",
// "Keep_Awake") but values do not: "VT100" and "Always" are refused. A refused or empty value
// leaves the default, so "full_refresh: -1" gives 0 and a warning.
TEST_F(Emulation_Config, ValuesAreAcceptedOrWarnedAbout) {
    const Setting_Case cases[] = {
        {"emulation: vt", "vt", "xterm", 0, ""},
        {"emulation: \"vt\"", "vt", "xterm", 0, ""},
        {"Emulation: none", "none", "xterm", 0, ""},
        {"emulation:", "none", "xterm", 0, ""},
        {"emulation: VT100", "none", "xterm", 0,
         "WARN: Value for keyword 'emulation' in configuration file isn't none or vt\n"},
        {"term: vt100", "none", "vt100", 0, ""},
        {"term: xterm-256color", "none", "xterm-256color", 0, ""},
        {"term: ../../tmp/evil", "none", "xterm", 0,
         "WARN: Can't use terminal type '../../tmp/evil' requested in configuration file\n"},
        {"term: \"x term\"", "none", "xterm", 0,
         "WARN: Can't use terminal type 'x term' requested in configuration file\n"},
        {"full_refresh: 5", "none", "xterm", 5, ""},
        {"full_refresh: 1000", "none", "xterm", 1000, ""},
        {"full_refresh: -1", "none", "xterm", 0,
         "WARN: Value for keyword 'full_refresh' in configuration file isn't in the range [0, "
         "1000]\n"},
        {"full_refresh: often", "none", "xterm", 0,
         "WARN: Value for keyword 'full_refresh' in configuration file isn't an integer\n"},
        {"keep_awake: always", "none", "xterm", 0, "", Keep_Awake::always},
        {"Keep_Awake: \"never\"", "none", "xterm", 0, "", Keep_Awake::never},
        {"keep_awake: busy", "none", "xterm", 0, "", Keep_Awake::busy},
        {"keep_awake:", "none", "xterm", 0, "", Keep_Awake::busy},
        {"keep_awake: Always", "none", "xterm", 0,
         "WARN: Value for keyword 'keep_awake' in configuration file isn't busy, always or "
         "never\n"},
    };
    for (const Setting_Case& c : cases) {
        root.write_config(std::string(c.line) + "\n");
        // A logger for each row, so that no held line or count from an earlier row gets into the
        // log compared below.
        Logger case_logger;
        Config config(case_logger);
        EXPECT_EQ(config.emulation, c.emulation) << c.line;
        EXPECT_EQ(config.term, c.term) << c.line;
        EXPECT_EQ(config.full_refresh, c.full_refresh) << c.line;
        EXPECT_EQ(config.keep_awake, c.keep_awake) << c.line;
        // A line with a known keyword, even one with a refused value, must not end up among the
        // entries.
        EXPECT_TRUE(config.entries.empty()) << c.line;
        // The whole log is compared, so an empty warning demands an empty log and a second message
        // fails the row.
        EXPECT_EQ(root.read("system/share/quenda/quenda.log"), c.warning) << c.line;
    }
}

}  // namespace

/*
 * Checks that the application's fixed paths hang below one storage root. The first test expects
 * that root to be the directory of a live Temp_Root. The second sets QUENDA_ROOT itself through
 * Root_Variable and expects /mnt/ext1 when the variable is missing or empty.
 */
#include "config/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/temp_root.h"

namespace {

// Sets QUENDA_ROOT, or removes it for a null value, and restores it afterwards.
class Root_Variable {
public:
    explicit Root_Variable(const char* value) {
        const char* old = std::getenv("QUENDA_ROOT");
        had_previous = old != nullptr;
        // Copied into a string before the variable is changed, because setenv and unsetenv may
        // invalidate the pointer that getenv returned.
        if (had_previous) previous = old;
        if (value != nullptr) {
            setenv("QUENDA_ROOT", value, 1);
        } else {
            unsetenv("QUENDA_ROOT");
        }
    }
    ~Root_Variable() {
        if (had_previous) {
            setenv("QUENDA_ROOT", previous.c_str(), 1);
        } else {
            unsetenv("QUENDA_ROOT");
        }
    }

private:
    std::string previous;
    // Kept apart from the text, since an empty previous value must be restored as empty and not
    // removed.
    bool had_previous;
};

TEST(Paths, EveryFixedPathIsBuiltFromTheRoot) {
    Temp_Root root;
    const std::string base = root.path();
    EXPECT_EQ(paths::storage_root(), base);
    EXPECT_EQ(paths::config_file(), base + "/system/config/quenda.cfg");
    EXPECT_EQ(paths::default_log_file(), base + "/system/share/quenda/quenda.log");
    EXPECT_EQ(paths::default_command_file(), base + "/system/share/quenda/quenda.cmd");
    EXPECT_EQ(paths::default_keyboard_file(), base + "/system/share/quenda/quenda.kbd");
    EXPECT_EQ(paths::default_user_cmd_file(), base + "/system/share/quenda/user.cmd");
}

TEST(Paths, TheReaderRootWhenTheVariableIsUnsetOrEmpty) {
    // A null pointer removes the variable and "" sets it to nothing; both must lead to the same
    // default.
    const char* values[] = {nullptr, ""};
    for (const char* value : values) {
        Root_Variable variable(value);
        EXPECT_EQ(paths::storage_root(), "/mnt/ext1");
        EXPECT_EQ(paths::config_file(), "/mnt/ext1/system/config/quenda.cfg");
        EXPECT_EQ(paths::default_log_file(), "/mnt/ext1/system/share/quenda/quenda.log");
    }
}

}  // namespace

// Hostile things in place of each file the application opens by name: a link
// to another user's file, a named pipe, a socket, a directory, a device. The
// start finishes, the log says what was refused, and the thing is untouched.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/event_handler.h"

namespace {

// Crosses a table of files with a list of kinds into one parametrised test. Each case plants its
// node first, then writes the configuration that names it, so the application meets it on its very
// first start. Type, permissions and owner are noted before the start and compared after the stop.
// What was refused is then looked for in the default log, with the wording taken from the table
// row.
enum class Kind { other_owners_link, fifo, socket, directory, dev_null, dev_full };

const char* name_of(Kind kind) {
    switch (kind) {
        case Kind::other_owners_link:
            return "other_owners_link";
        case Kind::fifo:
            return "fifo";
        case Kind::socket:
            return "socket";
        case Kind::directory:
            return "directory";
        case Kind::dev_null:
            return "dev_null";
        case Kind::dev_full:
            return "dev_full";
    }
    return "";
}

// Where the hostile thing stands: a setting of the configuration file, or a
// fixed path (the configuration file, a default) when setting is empty.
struct Target {
    const char* name;
    // Empty rather than null for a fixed path, since the first character is read without a null
    // check.
    const char* setting;
    const char* fixed_path;
    const char* warning_for_link;  // null: no warning
    // Also null for default_log, but there it isn't consulted: the test returns before it looks
    // for warnings.
    const char* warning_for_others;
};

const Target targets[] = {
    {"log_file", "log_file", nullptr, "Can't open log file '", "Can't open log file '"},
    {"command_file", "command_file", nullptr, "Can't access command file '",
     "Can't access command file '"},
    {"user_cmd_file", "user_cmd_file", nullptr, nullptr, "Can't access default commands file '"},
    {"default_log", "", "system/share/quenda/quenda.log", nullptr, nullptr},
    {"default_history", "", "system/share/quenda/quenda.cmd", "Command file '", "Command file '"},
    {"default_user_commands", "", "system/share/quenda/user.cmd", nullptr, "User commands file '"},
    {"configuration", "", "system/config/quenda.cfg", nullptr, "Configuration file '"},
    {"kept_settings", "", "system/share/quenda/quenda.state", "Settings file '", "Settings file '"},
};

struct Hostile_Case {
    const Target* target;
    Kind kind;
};

// GoogleTest finds this by its name and argument type, and prints a failing case in words instead
// of raw bytes.
void PrintTo(const Hostile_Case& hostile, std::ostream* out) {
    *out << hostile.target->name << " as " << name_of(hostile.kind);
}

std::vector<Hostile_Case> every_case() {
    std::vector<Hostile_Case> cases;
    for (const Target& target : targets) {
        for (Kind kind : {Kind::other_owners_link, Kind::fifo, Kind::socket, Kind::directory}) {
            // The pointer stays valid for the whole run because it refers to an element of the
            // static table, not to a copy.
            cases.push_back({&target, kind});
        }
        // A device is reached by naming it in a setting, so fixed paths get no device cases: 8
        // targets by 4 kinds, plus 3 settings by 2 devices, make 38.
        if (*target.setting != '\0') {
            cases.push_back({&target, Kind::dev_null});
            cases.push_back({&target, Kind::dev_full});
        }
    }
    return cases;
}

constexpr uid_t other_owner = 65534;
// A comment to every file's reader, so that reading it through the link is silent.
const char* const victim_content = "# someone else's\n";

struct Node {
    mode_t mode;  // 0 when nothing is there
    uid_t owner;
};

Node node_at(const std::string& path) {
    struct stat status {};
    // lstat doesn't follow a link, so the link itself is described. The mode holds the type bits
    // too: a pipe replaced by a plain file shows up as a changed mode.
    if (lstat(path.c_str(), &status) != 0) return Node{0, 0};
    return Node{status.st_mode, status.st_uid};
}

class Hostile_Paths_Test : public App_Test, public ::testing::WithParamInterface<Hostile_Case> {
protected:
    // Makes the hostile thing at path; answers the path the setting names.
    std::string make_hostile(const std::string& path, Kind kind) {
        const std::string parent = path.substr(0, path.rfind('/'));
        // The parent directory has to be there before a node can be made in it. For
        // <root>/hostile/command_file the relative name is hostile/.keep.
        root.write(parent.substr(root.path().size() + 1) + "/.keep", "");
        switch (kind) {
            case Kind::other_owners_link:
                root.write("victim", victim_content);
                EXPECT_EQ(chown(root.file("victim").c_str(), other_owner, other_owner), 0);
                EXPECT_EQ(chmod(root.file("victim").c_str(), 0644), 0);
                EXPECT_EQ(symlink(root.file("victim").c_str(), path.c_str()), 0);
                return path;
            case Kind::fifo:
                // Opening a pipe for reading normally blocks until a writer comes, so an
                // application that opened it plainly would hang here.
                EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
                return path;
            case Kind::socket: {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                // Copying one byte less than the array keeps the final zero from the initialiser.
                // The path has to fit, or the socket is bound under a shortened name.
                std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
                EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
                // Closing the descriptor leaves the socket's node in the file system, with nobody
                // listening.
                close(fd);
                return path;
            }
            case Kind::directory:
                EXPECT_EQ(mkdir(path.c_str(), 0700), 0);
                return path;
            case Kind::dev_null:
                // Nothing is planted for a device, so the answer differs from path and the caller
                // must go on with the answer.
                return "/dev/null";
            case Kind::dev_full:
                return "/dev/full";
        }
        return path;
    }
};

TEST_P(Hostile_Paths_Test, TheStartFinishesAndTheThingIsUntouched) {
    // Checked before the kind is looked at, so without root every case is skipped, not just the
    // links.
    if (geteuid() != 0) GTEST_SKIP() << "a file of another owner needs root to make";
    const Hostile_Case& hostile = GetParam();
    const Target& target = *hostile.target;
    const bool configured = *target.setting != '\0';
    const std::string path = configured ? root.file(std::string("hostile/") + target.name)
                                        : root.file(target.fixed_path);
    const std::string named = make_hostile(path, hostile.kind);
    const bool is_configuration = std::string(target.name) == "configuration";
    if (!is_configuration) {
        // Gives, for example, "command_file: <root>/hostile/command_file" as the extra line; a
        // fixed path needs none.
        configure("/bin/sh", configured ? std::string(target.setting) + ": " + named + "\n" : "");
    }
    const Node before = node_at(named);
    // The victim exists only in the link cases; elsewhere this is {0, 0} and isn't compared.
    const Node victim_before = node_at(root.file("victim"));

    sim::start(event_handler);
    if (!is_configuration) {
        EXPECT_FALSE(sim::app_closed());
    }
    // Stopped before the comparison, so that anything done to the node at exit is caught as well.
    sim::stop();

    const Node after = node_at(named);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.owner, before.owner);
    if (hostile.kind == Kind::other_owners_link) {
        // The link's own mode and owner can't reveal a write through it, so the victim's content
        // is compared too.
        EXPECT_EQ(root.read("victim"), victim_content);
        const Node victim_after = node_at(root.file("victim"));
        EXPECT_EQ(victim_after.mode, victim_before.mode);
        EXPECT_EQ(victim_after.owner, other_owner);
    }

    // Here the log's own place is taken: reading it would open the pipe or follow the link to the
    // victim.
    if (std::string(target.name) == "default_log") return;
    const std::string log = root.read("system/share/quenda/quenda.log");
    const char* warning = hostile.kind == Kind::other_owners_link ? target.warning_for_link
                                                                  : target.warning_for_others;
    // A device is accepted as the log file, unlike the other kinds, whose refusal is expected in
    // the default log. The other two settings refuse devices and fall through to the warning
    // check.
    if (configured && (hostile.kind == Kind::dev_null || hostile.kind == Kind::dev_full) &&
        std::string(target.setting) == "log_file") {
        EXPECT_EQ(log, "") << "the log went to the device";
    } else if (warning) {
        EXPECT_NE(log.find(std::string("WARN: ") + warning + named + "'"), std::string::npos)
            << log;
    } else {
        // No warning of any sort may appear, not merely none about this target.
        EXPECT_EQ(log.find("WARN: "), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(Every, Hostile_Paths_Test, ::testing::ValuesIn(every_case()),
                         [](const ::testing::TestParamInfo<Hostile_Case>& info) {
                             // Yields names such as log_file_fifo: unique, and made only of
                             // letters and underscores, as GoogleTest requires of parameter names.
                             return std::string(info.param.target->name) + "_" +
                                    name_of(info.param.kind);
                         });

}  // namespace

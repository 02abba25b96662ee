/*
 * Joins fixed names to a storage root that is looked up in the environment on each call, so a
 * change of QUENDA_ROOT shows in the next path asked for.
 */
#include "config/paths.h"

#include <cstdlib>

namespace paths {

namespace {

const char* const reader_root = "/mnt/ext1";

std::string share_file(const char* name) {
    return storage_root() + "/system/share/quenda/" + name;
}

}  // namespace

std::string storage_root() {
    const char* root = std::getenv("QUENDA_ROOT");
    // An empty QUENDA_ROOT counts as unset; otherwise the paths would start at "/system".
    if (root == nullptr || *root == '\0') return reader_root;
    return root;
}

std::string config_file() {
    return storage_root() + "/system/config/quenda.cfg";
}

std::string default_log_file() {
    return share_file("quenda.log");
}

std::string default_command_file() {
    return share_file("quenda.cmd");
}

std::string default_keyboard_file() {
    return share_file("quenda.kbd");
}

std::string default_user_cmd_file() {
    return share_file("user.cmd");
}

std::string state_file() {
    return share_file("quenda.state");
}

}  // namespace paths

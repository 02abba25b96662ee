// Every fixed path of the application, built from the storage root: the
// reader's "/mnt/ext1", or the directory QUENDA_ROOT names.
#pragma once

#include <string>

namespace paths {

std::string storage_root();
std::string config_file();
std::string default_log_file();
std::string default_command_file();
std::string default_keyboard_file();
std::string default_user_cmd_file();
// The settings the user changed while running, kept for the next start.
std::string state_file();

}  // namespace paths

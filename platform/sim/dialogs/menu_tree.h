// Walking a menu as the application built it: entries, kinds, submenus.
#pragma once

#include <optional>
#include <string>

#include "inkview.h"

namespace sim {

// An entry of kind 2 or 7 that carries index, reached through submenus of kind 5.
bool menu_has_choosable(const imenu* items, int index);

// The index of the entry reached by labels joined with " > ", or none with the
// reason in why.
std::optional<int> menu_index_of_path(const imenu* items, const std::string& path,
                                      std::string& why);

// "KIND INDEX LABEL" per entry, the entries of a submenu indented by two spaces
// under the entry that opens it.
std::string menu_listing(const imenu* items);

}  // namespace sim

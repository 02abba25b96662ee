// The user commands file and the menu built from it: any file gives a "User
// commands" submenu whose entries are the file's commands in order (the first
// ones, should the menu cap them), with distinct indices, and choosing the
// first and the last entry sends that command.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/logger.h"
#include "menu/menu_handler.h"
#include "messages/messenger.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/fuzz_root.h"

namespace {

std::vector<std::string> model_commands(const std::string& content) {
    std::vector<std::string> commands;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        const std::string line = content.substr(start, end - start);
        start = end + 1;
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        // A zero byte would cut the entry, and perhaps its run-at-once '#': such a line is left
        // out.
        if (line.find('\0') != std::string::npos) continue;
        commands.push_back(line);
    }
    return commands;
}

std::string expected_record(const std::string& command) {
    if (!command.empty() && command.back() == '#') {
        return "Run_Command " + command.substr(0, command.size() - 1);
    }
    return "Show_Keyboard " + command;
}

void choose(int index, const std::string& command) {
    fake::sent().clear();
    Menu_Handler::static_menu_handler(index);
    const std::string wanted = expected_record(command);
    for (const std::string& record : fake::sent()) {
        if (record == wanted) return;
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enter_root();
    const std::string content(reinterpret_cast<const char*>(data), size);
    fuzz::write_file("system/share/quenda/user.cmd", content);
    const std::vector<std::string> commands = model_commands(content);

    sim::reset(600, 800);
    fake::clear();
    Logger logger;
    Config config(logger);
    Fake_Messenger messenger;
    Menu_Handler menu(messenger, config);
    menu.show(100, 100);
    const imenu* items = sim::menu_items();
    if (!items) std::abort();
    const imenu& entry = items[1];
    if ((entry.type == ITEM_SUBMENU) != !commands.empty()) std::abort();
    if (commands.empty()) return 0;

    std::vector<const imenu*> shown;
    for (const imenu* item = entry.submenu; item->type != end_of_menu; ++item)
        shown.push_back(item);
    if (shown.size() > commands.size() ||
        (commands.size() <= 1000 && shown.size() != commands.size())) {
        std::abort();
    }
    std::set<int> indices;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (commands[i] != shown[i]->text) std::abort();
        if (!indices.insert(shown[i]->index).second || shown[i]->index <= 0) std::abort();
    }
    // Choosing ends the menu and its entries with it: the indices are kept first.
    const int first_index = shown.front()->index;
    const int last_index = shown.back()->index;
    const size_t last = shown.size() - 1;
    choose(first_index, commands.front());
    menu.prepare_submenus();
    choose(last_index, commands[last]);
    return 0;
}

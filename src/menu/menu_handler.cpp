#include "menu/menu_handler.h"

#include <fstream>

#include "config/config.h"
#include "core/messenger.h"

namespace {

// Positions in the main menu, and of the submenus in `submenus`.
enum Entry { previous_commands, user_commands_entry, control_characters, keyboards };

constexpr int16_t rotate_index = 4;
constexpr int16_t exit_index = 5;
constexpr int32_t first_submenu_index = 6;
constexpr int32_t min_left_edge = 20;

const char* const control_labels[] = {"^C", "^D", "^Z", "^["};
const char* const custom_keyboard_label = "Quenda";
const char* const standard_keyboard_label = "Default";

std::vector<imenu_s> main_menu_template() {
    return {
        menu_item(ITEM_SUBMENU, 0, "Prev. commands", nullptr),
        menu_item(ITEM_SUBMENU, 0, "User commands", nullptr),
        menu_item(ITEM_SUBMENU, 0, "Send CTRL", nullptr),
        menu_item(ITEM_SUBMENU, 0, "Keyboard", nullptr),
        menu_item(ITEM_ACTIVE, rotate_index, "Rotate", nullptr),
        menu_item(ITEM_ACTIVE, exit_index, "Exit", nullptr),
        menu_item(end_of_menu, 0, nullptr, nullptr),
    };
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

Menu_Handler* Menu_Handler::s_handling_menu = nullptr;

Menu_Handler::Menu_Handler(Messenger& messenger, Config& config)
    : messenger(messenger), user_commands(read_user_cmd_file(config.user_cmd_file)) {
    s_handling_menu = this;
    items = main_menu_template();
}

Menu_Handler::~Menu_Handler() {
    if (s_handling_menu == this) s_handling_menu = nullptr;
}

std::vector<std::string> Menu_Handler::read_user_cmd_file(std::string path) {
    std::vector<std::string> commands;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        size_t first = 0;
        while (first < line.size() && is_blank(line[first])) ++first;
        if (first == line.size() || line[first] == '#') continue;
        commands.push_back(line);
    }
    return commands;
}

void Menu_Handler::show(int32_t x, int32_t y) {
    prepare_submenus();
    int32_t half_width = 0;
    int32_t half_height = 0;
    irect rect{};
    if (messenger.GetMenuRect(items.data(), rect)) {
        half_width = rect.w / 2;
        half_height = rect.h / 2;
    }
    messenger.send(message::Suspend_Display{true});
    int32_t left = x - half_width;
    if (left <= min_left_edge) left = min_left_edge;
    const int32_t top = y - half_height;
    OpenMenu(items.data(), 0, left, top, static_menu_handler);
}

void Menu_Handler::prepare_submenus() {
    submenus.clear();

    request::Get_Command_List history_request{};
    const std::vector<std::string>& history = *messenger.send(history_request).result;
    Submenu previous(first_submenu_index, 1);
    for (const std::string& command : history) previous.add(ITEM_ACTIVE, command.c_str());
    submenus.push_back(previous);

    Submenu user(previous.first_index() + previous.count(), 0);
    for (const std::string& command : user_commands) user.add(ITEM_ACTIVE, command.c_str());
    submenus.push_back(user);

    Submenu control(user.first_index() + user.count(), 0);
    for (const char* label : control_labels) control.add(ITEM_ACTIVE, label);
    submenus.push_back(control);

    request::Get_Active_Keyboard keyboard_request{};
    const int32_t active = messenger.send(keyboard_request).result;
    Submenu keyboard(control.first_index() + control.count(), 0);
    keyboard.add(active == 0 ? ITEM_BULLET : ITEM_ACTIVE, custom_keyboard_label);
    keyboard.add(active == 1 ? ITEM_BULLET : ITEM_ACTIVE, standard_keyboard_label);
    submenus.push_back(keyboard);

    request::Can_Use_Ctrl ctrl_request{};
    const bool switched_on[] = {
        !history.empty(),
        !user_commands.empty(),
        messenger.send(ctrl_request).result,
        active != -1,
    };
    for (int entry = previous_commands; entry <= keyboards; ++entry) {
        imenu_s& item = items[entry];
        item.type = switched_on[entry] ? ITEM_SUBMENU : ITEM_INACTIVE;
        item.submenu = switched_on[entry] ? submenus[entry].addr() : nullptr;
    }
}

void Menu_Handler::menu_handler(int32_t index) {
    messenger.send(message::Suspend_Display{false});
    if (index == rotate_index) {
        messenger.send(message::Show_Rotate_Box{});
    } else if (index == exit_index) {
        messenger.send(message::Close{});
    } else {
        submenu_command(index);
    }
    submenus.clear();
}

void Menu_Handler::static_menu_handler(int index) {
    if (s_handling_menu) s_handling_menu->menu_handler(index);
}

void Menu_Handler::submenu_command(int32_t index) {
    if (submenus.size() <= keyboards) return;
    const Submenu& previous = submenus[previous_commands];
    if (previous.has(index)) {
        const std::string command(previous.at(index)->text);
        messenger.send(message::Show_Keyboard{command});
    }

    const Submenu& user = submenus[user_commands_entry];
    const Submenu& control = submenus[control_characters];
    const Submenu& keyboard = submenus[keyboards];
    if (user.has(index)) {
        std::string command(user.at(index)->text);
        if (!command.empty() && command.back() == '#') {
            command.back() = '\n';
            messenger.send(message::New_Command{command});
        } else {
            messenger.send(message::Show_Keyboard{command});
        }
    } else if (control.has(index)) {
        messenger.send(message::New_Ctrl_Char{control.at(index)->text});
    } else if (keyboard.has(index)) {
        const bool custom = index == keyboard.first_index();
        messenger.send(message::Use_Custom_Keyboard{custom});
    }
}

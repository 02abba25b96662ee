/*
 * Keeps the main menu and turns the entry chosen in it into a message. show() rebuilds the
 * submenus, measures the menu, suspends the display and opens the menu around the given point; the
 * chosen index comes back through static_menu_handler() to menu_handler(). That ends the
 * suspension, acts on the fixed entries or leaves the index to submenu_command(), and drops the
 * submenus. The submenus' ranges follow one another from 6 up, so the index alone tells which list
 * was meant.
 */
#include "menu/menu_handler.h"

#include <algorithm>
#include <sstream>

#include "config/config.h"
#include "config/logger.h"
#include "config/regular_file.h"
#include "messages/messenger.h"

namespace {

// Positions of the submenu entries in the main menu.
constexpr size_t previous_entry = 0;
constexpr size_t user_entry = 1;
constexpr size_t control_entry = 2;
constexpr size_t keyboard_entry = 3;

// Below the fixed entries and the submenus' ranges, and carried by no other
// entry: the submenu entries carry 0, and the submenus begin at 6 whatever they hold.
constexpr int16_t refresh_index = 3;
constexpr int16_t rotate_index = 4;
constexpr int16_t exit_index = 5;
constexpr int32_t first_submenu_index = 6;
constexpr int32_t min_left_edge = 20;

// Ctrl with the character after the caret, as a terminal's keyboard sends it.
const char* const control_labels[] = {"^C", "^D", "^Z", "^["};
constexpr int32_t control_entries = sizeof control_labels / sizeof control_labels[0];
const char* const custom_keyboard_label = "Quenda";
const char* const standard_keyboard_label = "Default";
// Must equal the number of entries prepare_submenus() adds to the keyboard list, as the limit on
// user commands is reckoned with it.
constexpr int32_t keyboard_entries = 2;

// The first four stand in the order of the positions above, by which prepare_submenus() finds
// them; moving one without its constant would switch the wrong entry.
std::vector<imenu_s> main_menu_template() {
    return {
        menu_item(ITEM_SUBMENU, 0, "Prev. commands", nullptr),
        menu_item(ITEM_SUBMENU, 0, "User commands", nullptr),
        menu_item(ITEM_SUBMENU, 0, "Send CTRL", nullptr),
        menu_item(ITEM_SUBMENU, 0, "Keyboard", nullptr),
        menu_item(ITEM_ACTIVE, rotate_index, "Rotate", nullptr),
        menu_item(ITEM_ACTIVE, refresh_index, "Refresh screen", nullptr),
        menu_item(ITEM_ACTIVE, exit_index, "Exit", nullptr),
        menu_item(end_of_menu, 0, nullptr, nullptr),
    };
}

// An entry with something to offer opens its submenu; one without is shown grey.
void switch_entry(imenu_s& item, bool on, Submenu& submenu) {
    item.type = on ? ITEM_SUBMENU : ITEM_INACTIVE;
    item.submenu = on ? submenu.addr() : nullptr;
}

// Takes 64, the code of '@', from the character after the caret: 'C' is 67 and gives 3, '[' is 91
// and gives 27, the escape.
char control_code(const char* label) {
    return static_cast<char>(label[1] - '@');
}

// The interrupt is shown as chosen where the terminal does not echo it.
const char* control_shown(const char* label) {
    return label[1] == 'C' ? label : nullptr;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

Menu_Handler* Menu_Handler::s_handling_menu = nullptr;

Menu_Handler::Menu_Handler(Messenger& messenger, Config& config)
    : messenger(messenger), user_commands(read_user_cmd_file(config.user_cmd_file, config.logger)) {
    keep_numberable_user_commands(config);
    s_handling_menu = this;
    items = main_menu_template();
}

Menu_Handler::~Menu_Handler() {
    if (s_handling_menu == this) s_handling_menu = nullptr;
}

std::vector<std::string> Menu_Handler::read_user_cmd_file(std::string path, Logger& logger) {
    std::vector<std::string> commands;
    std::string content;
    const File_Read outcome = read_regular_file(path, true, content);
    if (outcome == File_Read::not_regular || outcome == File_Read::failed) {
        logger.warn() << "User commands file '" << path << "' " << unread_reason(outcome)
                      << ", it is ignored" << std::endl;
    }
    std::istringstream file(content);
    std::string line;
    int line_number = 0;
    while (std::getline(file, line)) {
        ++line_number;
        size_t first = 0;
        while (first < line.size() && is_blank(line[first])) ++first;
        // Leading blanks are passed over only for this test: "  # note" is skipped, while "  ls"
        // is kept with its two blanks.
        if (first == line.size() || line[first] == '#') continue;
        // The menu's text would end at the zero byte, and with it what the line means.
        if (line.find('\0') != std::string::npos) {
            logger.warn() << "Line " << line_number << " of user commands file '" << path
                          << "' holds a zero byte and is left out" << std::endl;
            continue;
        }
        commands.push_back(line);
    }
    return commands;
}

// A menu entry's index has 16 bits: with the longest history the settings
// allow, the last entry of the keyboards must still be numbered in range.
void Menu_Handler::keep_numberable_user_commands(Config& config) {
    // Indexes 6 to 32767 are 32762 places, shared with the history, 4 controls and 2 keyboards.
    // With max_history 1000, 31756 commands fit: the history takes 6 to 1005, the commands 1006 to
    // 32761, the controls 32762 to 32765, the keyboards 32766 and 32767.
    const int32_t room = INT16_MAX + 1 - first_submenu_index - config.max_history -
                         control_entries - keyboard_entries;
    // A max_history above 32756 makes room negative, which the cast would turn into a huge count;
    // raised to 0, it keeps no command.
    const size_t kept = static_cast<size_t>(std::max(room, 0));
    if (user_commands.size() <= kept) return;
    config.logger.warn() << "User commands file '" << config.user_cmd_file << "' holds "
                         << user_commands.size() << " commands; the menu keeps the first " << kept
                         << " and leaves out " << user_commands.size() - kept << std::endl;
    user_commands.resize(kept);
}

void Menu_Handler::show(int32_t x, int32_t y) {
    prepare_submenus();
    int32_t half_width = 0;
    int32_t half_height = 0;
    irect rect{};
    // Without a measure the halves stay 0, and the menu's corner is placed at the point itself.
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
    submenus.reset();

    request::Get_Command_List history_request{};
    const std::vector<std::string>& history = *messenger.send(history_request).result;
    Submenu previous(first_submenu_index, 1);
    for (const std::string& command : history) previous.add(ITEM_ACTIVE, command.c_str());

    // Each list begins where the one before it ends: with 3 commands in the history, at 6 to 8,
    // the user's begin at 9.
    Submenu user(previous.first_index() + previous.count(), 0);
    for (const std::string& command : user_commands) user.add(ITEM_ACTIVE, command.c_str());

    Submenu control(user.first_index() + user.count(), 0);
    for (const char* label : control_labels) control.add(ITEM_ACTIVE, label);

    request::Get_Active_Keyboard keyboard_request{};
    const int32_t active = messenger.send(keyboard_request).result;
    Submenu keyboard(control.first_index() + control.count(), 0);
    keyboard.add(active == 0 ? ITEM_BULLET : ITEM_ACTIVE, custom_keyboard_label);
    keyboard.add(active == 1 ? ITEM_BULLET : ITEM_ACTIVE, standard_keyboard_label);

    // Moved to their lasting place before addr() is asked below, since the main menu's items keep
    // those addresses while the menu is open.
    submenus.reset(new Submenus{std::move(previous), std::move(user), std::move(control),
                                std::move(keyboard)});
    request::Can_Use_Ctrl ctrl_request{};
    switch_entry(items[previous_entry], !history.empty(), submenus->previous);
    switch_entry(items[user_entry], !user_commands.empty(), submenus->user);
    switch_entry(items[control_entry], messenger.send(ctrl_request).result, submenus->control);
    switch_entry(items[keyboard_entry], active != -1, submenus->keyboard);
}

void Menu_Handler::menu_handler(int32_t index) {
    // Sent first, so that what the choice sets off, such as the rotate box or a full refresh,
    // comes after the suspension has ended.
    messenger.send(message::Suspend_Display{false});
    if (index == rotate_index) {
        messenger.send(message::Show_Rotate_Box{});
    } else if (index == refresh_index) {
        messenger.send(message::Refresh_Screen{});
    } else if (index == exit_index) {
        messenger.send(message::Close{});
    } else {
        submenu_command(index);
    }
    // Only now, since submenu_command() reads the entries' texts. The items keep the old submenu
    // addresses until the next prepare_submenus() replaces them.
    submenus.reset();
}

void Menu_Handler::static_menu_handler(int index) {
    if (s_handling_menu) s_handling_menu->menu_handler(index);
}

// Sends nothing for an index in none of the four ranges. As the ranges are disjoint, an index
// found in the history matches none of the later tests.
void Menu_Handler::submenu_command(int32_t index) {
    if (!submenus) return;
    const Submenu& previous = submenus->previous;
    if (previous.has(index)) {
        const std::string command(previous.at(index)->text);
        messenger.send(message::Show_Keyboard{command});
    }

    const Submenu& user = submenus->user;
    const Submenu& control = submenus->control;
    const Submenu& keyboard = submenus->keyboard;
    if (user.has(index)) {
        std::string command(user.at(index)->text);
        // A '#' at the end means run at once: "ls -l#" is sent to run as "ls -l", while "ls -l"
        // only opens the keyboard with that text.
        if (!command.empty() && command.back() == '#') {
            command.pop_back();
            messenger.send(message::Run_Command{command});
        } else {
            messenger.send(message::Show_Keyboard{command});
        }
    } else if (control.has(index)) {
        const char* label = control.at(index)->text;
        messenger.send(message::New_Ctrl_Char{control_code(label), control_shown(label)});
    } else if (keyboard.has(index)) {
        const bool custom = index == keyboard.first_index();
        messenger.send(message::Use_Custom_Keyboard{custom});
    }
}

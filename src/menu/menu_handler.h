// The main menu with its submenus of previous commands, user commands,
// control characters and keyboards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/handling.h"
#include "inkview.h"
#include "menu/submenu.h"

class Config;
class Logger;
class Messenger;

class Menu_Handler {
public:
    Menu_Handler(Messenger& messenger, Config& config);
    ~Menu_Handler();
    Menu_Handler(const Menu_Handler&) = delete;
    Menu_Handler& operator=(const Menu_Handler&) = delete;

    // Lines that cannot be entries are left out with a warning.
    static std::vector<std::string> read_user_cmd_file(std::string path, Logger& logger);
    void show(int32_t x, int32_t y);
    void prepare_submenus();
    void menu_handler(int32_t index);
    static void static_menu_handler(int index);
    void submenu_command(int32_t index);

    static Handling<Menu_Handler> s_handling_menu;

private:
    // The four submenus, built afresh at every opening of the menu.
    struct Submenus {
        Submenu previous;
        Submenu user;
        Submenu control;
        Submenu keyboard;
    };

    void keep_numberable_user_commands(Config& config);

    Messenger& messenger;
    std::vector<imenu_s> items;
    std::unique_ptr<Submenus> submenus;  // null while the menu is closed
    std::vector<std::string> user_commands;
};

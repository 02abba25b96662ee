// The emulated terminal screen (`emulation: vt`): the shell's output through
// the emulator onto a grid of cells, with the row of keys; only what changed
// goes to the panel.
#pragma once

#include <string>

#include "screen/panel.h"
#include "screen/screen.h"
#include "vt/cell_grid.h"

class Config;
class Messenger;

class Emulated_Screen : public Screen {
public:
    Emulated_Screen(Messenger& messenger, const Config& config);

    void add_text(const std::string& text) override;
    void draw_soon() override;
    void user_wrote(const std::string& shown) override;
    void flush() override;
    void shift(int delta) override;
    void change_font_size(int delta) override;
    int font_size() const override { return panel.font_size(); }
    void rotate(int new_orientation) override;
    void suspend_redraws(bool suspend, const irect& covered) override;
    void show_again() override { panel.show_again(); }
    void recording_state_change(bool on) override;
    void redraw() override;
    void refresh() override;
    int prompt_bottom() const override { return grid.cursor_bottom(); }

    Terminal terminal() const override;
    std::string command_of(const std::string& typed) override;
    std::string keys_of(const std::string& typed) override;
    std::string enter_key() override;
    std::string keyboard_preset(const std::string& last_command) const override;
    int key_row_height() const override { return Key_Row::height; }
    void press_key(int x, int y) override;

private:
    Panel panel;
    Cell_Grid grid;
    std::string term_name;
};

// The plain view: the shell's output as wrapped lines in a scrollback the
// user swipes through, a command shown as it is sent.
#pragma once

#include <string>
#include <vector>

#include "display/lines.h"
#include "screen/panel.h"
#include "screen/screen.h"

class Config;
class Messenger;

class Display : public Screen {
public:
    Display(Messenger& messenger, const Config& config);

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
    int prompt_bottom() const override { return scrollback.newest_bottom(); }

    Terminal terminal() const override;
    std::string command_of(const std::string& typed) override;
    std::string keys_of(const std::string& typed) override { return typed; }
    std::string enter_key() override { return "\n"; }
    std::string keyboard_preset(const std::string& last_command) const override;
    int key_row_height() const override { return 0; }
    void press_key(int, int) override {}

    int current_font_size() const { return panel.font_size(); }
    const Lines& lines() const { return scrollback; }

private:
    // What of the rows drawn now looks other than the rows shown, as areas.
    std::vector<Update_Area> changed_rows(const std::vector<Text_Row>& now) const;
    // The row at top now and the one shown there (either may be none).
    void add_row_changes(int top, const Text_Row* now, const Text_Row* was,
                         std::vector<Update_Area>& areas) const;

    Panel panel;
    Lines scrollback;
    std::vector<Text_Row> shown;  // the rows on the panel
    bool everything = true;       // the next redraw sends the whole screen
    irect covered{};              // what a dialog that closed covered
};

// A stand-in for the Messenger in component tests: it knows no component,
// records every record sent to it as one line of text, and answers requests
// from settings the test chooses.
#pragma once

#include <string>
#include <vector>

#include "messages/messenger.h"

namespace fake {

// One line per record, oldest first: the record's name, then its fields
// separated by single spaces; texts are copied as they are ("New_Command ls\n"),
// a control character's code in decimal and its shown text only where it has
// one ("New_Ctrl_Char 3 ^C"), booleans as true or false.
std::vector<std::string>& sent();
void clear();

struct Answers {
    int active_keyboard = -1;
    bool can_use_ctrl = true;
    std::vector<std::string> command_list;
    int handle_event_result = 0;
    bool menu_rect_available = false;
    irect menu_rect{};
    bool touch_available = false;
    iv_mtinfo touch[2]{};
    bool colour_panel = false;
    bool waveform_times_available = false;  // then the platform's own answer
    int prompt_bottom = 0;
    bool shell_in_foreground = true;
};
Answers& answers();  // reset to the defaults by clear()

}  // namespace fake

class Fake_Messenger final : public Messenger {
public:
    request::Handle_Event& send(request::Handle_Event& request) override;
    request::Get_Active_Keyboard& send(request::Get_Active_Keyboard& request) override;
    request::Can_Use_Ctrl& send(request::Can_Use_Ctrl& request) override;
    request::Get_Command_List& send(request::Get_Command_List& request) override;
    request::Get_Prompt_Bottom& send(request::Get_Prompt_Bottom& request) override;
    request::Shell_In_Foreground& send(request::Shell_In_Foreground& request) override;

    void send(const message::Use_Custom_Keyboard& message) override;
    void send(const message::Show_Menu& message) override;
    void send(const message::Show_Rotate_Box& message) override;
    void send(const message::Refresh_Screen& message) override;
    void send(const message::Set_Orientation& message) override;
    void send(const message::Suspend_Display& message) override;
    void send(const message::Change_Font_Size& message) override;
    void send(const message::Toggle_Recording& message) override;
    void send(const message::Shift_Display& message) override;
    void send(const message::Typed_Text& message) override;
    void send(const message::Typed_Keys& message) override;
    void send(const message::New_Command& message) override;
    void send(const message::Run_Command& message) override;
    void send(const message::New_Text& message) override;
    void send(const message::Close& message) override;
    void send(const message::Show_Keyboard& message) override;
    void send(const message::New_Ctrl_Char& message) override;
    void send(const message::Send_Keys& message) override;
    void send(const message::Window_Size& message) override;
    void send(const message::Key_Row_Tap& message) override;
    void send(const message::Show_Ctrl_Keyboard& message) override;
    void send(const message::Show_Type_Keyboard& message) override;

    bool GetMenuRect(imenu_s* items, irect& rect) override;
    bool GetTouchInfo(iv_mtinfo* points) override;
    bool GetWaveformTimes(unsigned short result[16]) override;
    bool colour_panel() const override;
};

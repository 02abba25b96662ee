// What every component holds to reach the others: it sends a record here and
// never learns who handles it. The application's own is built in core/ (`Hub`),
// the tests' fake in tests/support/; neither is known here.
#pragma once

#include "inkview.h"
#include "messages/records.h"

class Messenger {
public:
    virtual ~Messenger() = default;

    virtual request::Handle_Event& send(request::Handle_Event& request) = 0;
    virtual request::Get_Active_Keyboard& send(request::Get_Active_Keyboard& request) = 0;
    virtual request::Can_Use_Ctrl& send(request::Can_Use_Ctrl& request) = 0;
    virtual request::Get_Command_List& send(request::Get_Command_List& request) = 0;
    virtual request::Get_Prompt_Bottom& send(request::Get_Prompt_Bottom& request) = 0;
    virtual request::Shell_In_Foreground& send(request::Shell_In_Foreground& request) = 0;

    virtual void send(const message::Use_Custom_Keyboard& message) = 0;
    virtual void send(const message::Show_Menu& message) = 0;
    virtual void send(const message::Show_Rotate_Box& message) = 0;
    virtual void send(const message::Refresh_Screen& message) = 0;
    virtual void send(const message::Set_Orientation& message) = 0;
    virtual void send(const message::Suspend_Display& message) = 0;
    virtual void send(const message::Change_Font_Size& message) = 0;
    virtual void send(const message::Toggle_Recording& message) = 0;
    virtual void send(const message::Shift_Display& message) = 0;
    virtual void send(const message::Typed_Text& message) = 0;
    virtual void send(const message::Typed_Keys& message) = 0;
    virtual void send(const message::New_Command& message) = 0;
    virtual void send(const message::Run_Command& message) = 0;
    virtual void send(const message::New_Text& message) = 0;
    virtual void send(const message::Close& message) = 0;
    virtual void send(const message::Show_Keyboard& message) = 0;
    virtual void send(const message::New_Ctrl_Char& message) = 0;
    virtual void send(const message::Send_Keys& message) = 0;
    virtual void send(const message::Window_Size& message) = 0;
    virtual void send(const message::Key_Row_Tap& message) = 0;
    virtual void send(const message::Show_Ctrl_Keyboard& message) = 0;
    virtual void send(const message::Show_Type_Keyboard& message) = 0;

    // The platform's optional functions, found in its library at run time:
    // false where the library has none (or, for touch, no touch data now).
    virtual bool GetMenuRect(imenu_s* items, irect& rect) = 0;
    virtual bool GetTouchInfo(iv_mtinfo* points) = 0;
    // The time of each kind of update, in the order of the library's kinds.
    virtual bool GetWaveformTimes(unsigned short result[16]) = 0;
    // The panel has a colour filter; false where the firmware cannot say.
    virtual bool colour_panel() const = 0;

    Messenger(const Messenger&) = delete;
    Messenger& operator=(const Messenger&) = delete;

protected:
    Messenger() = default;
};

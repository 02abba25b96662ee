// The hub: creates and owns every component and carries the records between
// them. All the wiring of the system is in this one class, built in core/;
// the components know it only through this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "inkview.h"
#include "messages/records.h"

class Config;
class Logger;
class Kept_Settings;
class Screen;
class Term;
class Keyboard_Handler;
class Menu_Handler;
class Button_Handler;
class Pointer_Handler;
class Rotation_Handler;

class Messenger {
public:
    // The platform's optional functions, as found in its library at run time.
    using Get_Menu_Rect_Fn = irect (*)(const imenu* items);
    using Get_Touch_Info_Fn = iv_mtinfo* (*)();
    using Get_Touch_Info_I_Fn = iv_mtinfo* (*)(unsigned int index);
    using Get_Waveform_Times_Fn = void (*)(unsigned short result[16]);
    // Newer firmware's, from the hardware configuration library its framework loads.
    using Display_Colormask_Fn = int (*)();

    Messenger();
    ~Messenger();
    Messenger(const Messenger&) = delete;
    Messenger& operator=(const Messenger&) = delete;

    request::Handle_Event& send(request::Handle_Event& request);
    request::Get_Active_Keyboard& send(request::Get_Active_Keyboard& request);
    request::Can_Use_Ctrl& send(request::Can_Use_Ctrl& request);
    request::Get_Command_List& send(request::Get_Command_List& request);
    request::Get_Prompt_Bottom& send(request::Get_Prompt_Bottom& request);
    request::Shell_In_Foreground& send(request::Shell_In_Foreground& request);

    void send(const message::Use_Custom_Keyboard& message);
    void send(const message::Show_Menu& message);
    void send(const message::Show_Rotate_Box& message);
    void send(const message::Refresh_Screen& message);
    void send(const message::Set_Orientation& message);
    void send(const message::Suspend_Display& message);
    void send(const message::Change_Font_Size& message);
    void send(const message::Toggle_Recording& message);
    void send(const message::Shift_Display& message);
    void send(const message::Typed_Text& message);
    void send(const message::Typed_Keys& message);
    void send(const message::New_Command& message);
    void send(const message::Run_Command& message);
    void send(const message::New_Text& message);
    void send(const message::Close& message);
    void send(const message::Show_Keyboard& message);
    void send(const message::New_Ctrl_Char& message);
    void send(const message::Send_Keys& message);
    void send(const message::Window_Size& message);
    void send(const message::Key_Row_Tap& message);
    void send(const message::Show_Ctrl_Keyboard& message);
    void send(const message::Show_Type_Keyboard& message);

    bool GetMenuRect(imenu_s* items, irect& rect);
    bool GetTouchInfo(iv_mtinfo* points);
    // The panel has a colour filter; false where the firmware cannot say.
    bool colour_panel() const;
    // The time of each kind of update, in the order of the library's kinds;
    // false where the library does not tell.
    bool GetWaveformTimes(unsigned short result[16]);

    bool is_closing() const { return closing; }
    bool is_recording() const { return recording; }
    bool has_menu_rect() const { return get_menu_rect_fn != nullptr; }
    bool has_touch_info() const { return get_touch_info_fn || get_touch_info_i_fn; }

private:
    void load_unsupported_functions();
    void build();
    // Says why the shell failed in the framework's message box, and closes
    // the application after it.
    void show_failure(const std::string& reason);
    std::unique_ptr<Screen> make_screen(const Config& config, bool pty);
    // A key, a tap or a dialog's answer: the shell is polled at its usual pace again.
    void user_acted();
    // The screen takes the orientation the platform has, and so do the input handlers.
    void follow_platform_orientation();
    // Another application or the system's screen covers the terminal: it
    // draws nothing and writes what it keeps. Its return draws everything once.
    void hide();
    void come_back();

    std::unique_ptr<Logger> log;
    std::unique_ptr<Kept_Settings> settings;
    std::unique_ptr<Screen> screen;
    std::unique_ptr<Term> term;
    std::unique_ptr<Keyboard_Handler> keyboard;
    std::unique_ptr<Menu_Handler> menu;
    std::unique_ptr<Button_Handler> buttons;
    std::unique_ptr<Pointer_Handler> pointer;
    std::unique_ptr<Rotation_Handler> rotation;
    bool closing = false;
    bool waiting_for_box = false;  // the failure box is up: a tap or a key closes at once
    bool recording = false;
    bool hidden = false;
    bool dialog_open = false;  // the display is suspended for a dialog
    int32_t font_step = 1;
    void* inkview_library = nullptr;
    Get_Menu_Rect_Fn get_menu_rect_fn = nullptr;
    Get_Touch_Info_Fn get_touch_info_fn = nullptr;
    Get_Touch_Info_I_Fn get_touch_info_i_fn = nullptr;
    Display_Colormask_Fn display_colormask_fn = nullptr;
    Get_Waveform_Times_Fn get_waveform_times_fn = nullptr;
};

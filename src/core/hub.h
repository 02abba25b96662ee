// The application's Messenger: builds, owns and wires every component and
// carries the records between them. All the wiring of the system is in this
// one class; the components know it only as the Messenger they send to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/failure_box.h"
#include "messages/messenger.h"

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

class Hub final : public Messenger {
public:
    // The platform's optional functions, as found in its library at run time.
    using Get_Menu_Rect_Fn = irect (*)(const imenu* items);
    using Get_Touch_Info_Fn = iv_mtinfo* (*)();
    using Get_Touch_Info_I_Fn = iv_mtinfo* (*)(unsigned int index);
    using Get_Waveform_Times_Fn = void (*)(unsigned short result[16]);
    // Newer firmware's, from the hardware configuration library its framework loads.
    using Display_Colormask_Fn = int (*)();

    Hub();
    ~Hub() override;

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

    bool is_closing() const { return closing; }
    bool is_recording() const { return recording; }
    bool has_menu_rect() const { return get_menu_rect_fn != nullptr; }
    bool has_touch_info() const { return get_touch_info_fn || get_touch_info_i_fn; }

private:
    void load_unsupported_functions();
    void build();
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
    Failure_Box failure_box;
    bool closing = false;
    bool recording = false;
    bool hidden = false;
    bool dialog_open = false;  // the display is suspended for a dialog
    int32_t font_step = 1;
    void* inkview_library = nullptr;
    Get_Menu_Rect_Fn get_menu_rect_fn = nullptr;
    Get_Touch_Info_Fn get_touch_info_fn = nullptr;
    Get_Touch_Info_I_Fn get_touch_info_i_fn = nullptr;
    Get_Waveform_Times_Fn get_waveform_times_fn = nullptr;
    Display_Colormask_Fn display_colormask_fn = nullptr;
};

#include "core/hub.h"

#include <dlfcn.h>

#include "config/config.h"
#include "config/kept_settings.h"
#include "config/logger.h"
#include "config/version.h"
#include "display/display.h"
#include "input/button_handler.h"
#include "input/keyboard_handler.h"
#include "input/pointer_handler.h"
#include "input/rotation_handler.h"
#include "menu/menu_handler.h"
#include "term/end_signals.h"
#include "term/term.h"
#include "vt/emulated_screen.h"

namespace {

// The colour filters device_display_colormask names, COLORMASK_CFA and COLORMASK_CFA2.
constexpr int colour_filter = 1;
constexpr int second_colour_filter = 2;

// Key events run from 25 to 28; the framework has no name for 27.
constexpr int unnamed_key_event = 27;

}  // namespace

Hub::Hub() {
    end_signals::install();
    load_unsupported_functions();
    log = std::make_unique<Logger>();
    // First in the log at every start: which build a report comes from.
    log->info() << "quenda " << version::number << " (commit " << version::commit << ")"
                << std::endl;
    build();
}

// The Config lives only while the components copy their settings from it.
// The shell's channel comes first: the kind of screen depends on it, and the
// shell starts on the terminal the screen sets up.
void Hub::build() {
    Config config(*log);
    font_step = config.font_step;
    settings = std::make_unique<Kept_Settings>(config);

    term = std::make_unique<Term>(*this, config);
    if (closing) return;
    screen = make_screen(config, term->using_pty());
    if (closing) return;
    term->start(screen->terminal());
    if (closing) return;
    buttons = std::make_unique<Button_Handler>(*this, config.orientation);
    pointer = std::make_unique<Pointer_Handler>(*this, ScreenWidth(), ScreenHeight());
    pointer->set_key_row_height(screen->key_row_height());
    keyboard = std::make_unique<Keyboard_Handler>(*this, config);
    menu = std::make_unique<Menu_Handler>(*this, config);
    rotation = std::make_unique<Rotation_Handler>(*this, config);
    // The first frame comes at once, not with the shell's first output.
    screen->draw_soon();
}

// The one place that knows the kinds of screen.
std::unique_ptr<Screen> Hub::make_screen(const Config& config, bool pty) {
    if (config.emulating()) {
        if (pty) return std::make_unique<Emulated_Screen>(*this, config);
        // Full-screen programs need a terminal, and pipes are none.
        log->info() << "The emulated screen needs a pseudo-terminal: the text is shown plain"
                    << std::endl;
    }
    return std::make_unique<Display>(*this, config);
}

Hub::~Hub() {
    rotation.reset();
    pointer.reset();
    buttons.reset();
    menu.reset();
    keyboard.reset();
    term.reset();
    screen.reset();
    settings.reset();
    log.reset();
    if (inkview_library) dlclose(inkview_library);
}

void Hub::load_unsupported_functions() {
    inkview_library = dlopen("libinkview.so", RTLD_LAZY);
    if (!inkview_library) return;
    get_menu_rect_fn = reinterpret_cast<Get_Menu_Rect_Fn>(dlsym(inkview_library, "GetMenuRect"));
    get_touch_info_fn = reinterpret_cast<Get_Touch_Info_Fn>(dlsym(inkview_library, "GetTouchInfo"));
    get_waveform_times_fn =
        reinterpret_cast<Get_Waveform_Times_Fn>(dlsym(inkview_library, "GetWaveformTimes"));
    // Current firmware has only the call that answers one finger at a time.
    if (!get_touch_info_fn) {
        get_touch_info_i_fn =
            reinterpret_cast<Get_Touch_Info_I_Fn>(dlsym(inkview_library, "GetTouchInfoI"));
    }
    // Found through the framework's handle, which searches the libraries it needs.
    display_colormask_fn =
        reinterpret_cast<Display_Colormask_Fn>(dlsym(inkview_library, "device_display_colormask"));
}

bool Hub::colour_panel() const {
    if (!display_colormask_fn) return false;
    const int mask = display_colormask_fn();
    return mask == colour_filter || mask == second_colour_filter;
}

bool Hub::GetMenuRect(imenu_s* items, irect& rect) {
    if (!get_menu_rect_fn) return false;
    rect = get_menu_rect_fn(items);
    return true;
}

bool Hub::GetTouchInfo(iv_mtinfo* points) {
    if (get_touch_info_fn) {
        const iv_mtinfo* info = get_touch_info_fn();
        if (!info) return false;
        points[0] = info[0];
        points[1] = info[1];
        return true;
    }
    if (!get_touch_info_i_fn) return false;
    const iv_mtinfo* first = get_touch_info_i_fn(0);
    const iv_mtinfo* second = get_touch_info_i_fn(1);
    if (!first || !second) return false;
    points[0] = *first;
    points[1] = *second;
    return true;
}

bool Hub::GetWaveformTimes(unsigned short result[16]) {
    if (!get_waveform_times_fn) return false;
    get_waveform_times_fn(result);
    return true;
}

request::Handle_Event& Hub::send(request::Handle_Event& event) {
    if (closing) {
        if (failure_box.close_on(event.type)) event.result = 1;
        return event;
    }
    switch (event.type) {
        case EVT_SHOW:
        case EVT_REPAINT:
            // What comes back from hiding repaints once, as the next repaint.
            if (hidden) {
                come_back();
                event.result = 1;
            } else if (screen) {
                screen->redraw();
                event.result = 1;
            }
            break;
        case EVT_KEYPRESS:
        case EVT_KEYRELEASE:
        case unnamed_key_event:
        case EVT_KEYREPEAT:
            user_acted();
            if (buttons) event.result = buttons->handle(event.type, event.par1, event.par2);
            break;
        case EVT_POINTERUP:
        case EVT_POINTERDOWN:
        case EVT_POINTERMOVE:
        case EVT_POINTERLONG:
        case EVT_POINTERHOLD:
        case EVT_MTSYNC:
        case EVT_POINTERDRAG:
            user_acted();
            if (pointer) event.result = pointer->handle(event.type, event.par1, event.par2);
            break;
        case EVT_FOREGROUND:
            come_back();
            event.result = 1;
            break;
        case EVT_HIDE:
        case EVT_BACKGROUND:
            hide();
            event.result = 1;
            break;
        case EVT_SAVESTATE:
            settings->write_pending();
            event.result = 1;
            break;
        default:
            break;
    }
    return event;
}

// Held, the screen takes the shell's output without asking for a repaint, so
// that any repaint while hidden is the platform's, for the return.
void Hub::hide() {
    settings->write_pending();
    if (hidden) return;
    hidden = true;
    if (screen && !dialog_open) screen->suspend_redraws(true, irect{});
}

// Turned while still held, the screen draws the turn with the rest, in one
// repaint; an open dialog lets it go when it closes.
void Hub::come_back() {
    hidden = false;
    if (screen) screen->rotate(GetOrientation());
    follow_platform_orientation();
    if (screen && !dialog_open) screen->show_again();
}

request::Get_Active_Keyboard& Hub::send(request::Get_Active_Keyboard& request) {
    request.result = keyboard ? keyboard->active_keyboard() : -1;
    return request;
}

request::Can_Use_Ctrl& Hub::send(request::Can_Use_Ctrl& request) {
    request.result = term && term->using_pty();
    return request;
}

request::Get_Command_List& Hub::send(request::Get_Command_List& request) {
    static const std::vector<std::string> no_history;
    request.result = term ? &term->command_list() : &no_history;
    return request;
}

request::Shell_In_Foreground& Hub::send(request::Shell_In_Foreground& request) {
    request.result = !term || term->shell_in_foreground();
    return request;
}

request::Get_Prompt_Bottom& Hub::send(request::Get_Prompt_Bottom& request) {
    request.result = screen ? screen->prompt_bottom() : 0;
    return request;
}

void Hub::send(const message::Use_Custom_Keyboard& message) {
    if (keyboard) keyboard->use_custom_keyboard(message.use);
}

void Hub::send(const message::Show_Menu& message) {
    if (menu) menu->show(message.x, message.y);
}

void Hub::send(const message::Show_Rotate_Box&) {
    if (rotation) rotation->show();
}

void Hub::send(const message::Refresh_Screen&) {
    if (screen) screen->refresh();
}

void Hub::send(const message::Set_Orientation& message) {
    user_acted();
    if (screen) screen->rotate(message.orientation);
    follow_platform_orientation();
}

void Hub::follow_platform_orientation() {
    settings->orientation_changed(GetOrientation());
    if (pointer) pointer->display_size_change(ScreenWidth(), ScreenHeight());
    if (buttons) buttons->set_orientation(GetOrientation());
}

void Hub::send(const message::Suspend_Display& message) {
    user_acted();
    dialog_open = message.suspend;
    // A hidden screen stays held until it comes back, dialog or not.
    if (hidden) return;
    if (screen) {
        screen->suspend_redraws(message.suspend,
                                irect{message.x, message.y, message.w, message.h, 0});
    }
}

void Hub::send(const message::Change_Font_Size& message) {
    if (!screen) return;
    screen->change_font_size(message.steps * font_step);
    settings->font_size_changed(screen->font_size());
}

void Hub::send(const message::Toggle_Recording&) {
    // Nothing is recorded without a log file to record into.
    if (!log->has_file()) return;
    recording = !recording;
    if (screen) screen->recording_state_change(recording);
}

void Hub::send(const message::Shift_Display& message) {
    if (screen) screen->shift(message.amount);
}

void Hub::send(const message::Typed_Keys& message) {
    const std::string keys = screen ? screen->keys_of(message.text) : message.text;
    if (!keys.empty()) send(message::Send_Keys{keys});
}

void Hub::send(const message::Typed_Text& message) {
    if (!screen) return;
    const std::string command = screen->command_of(message.text);
    if (!command.empty()) send(message::New_Command{command});
}

void Hub::send(const message::New_Command& message) {
    if (term) term->send_command(message.text);
    // A terminal that echoes puts the command in the shell's output, and the
    // log has it there; what it does not echo is secret.
    const bool echoed = screen && screen->terminal().echo;
    if (screen) screen->user_wrote(echoed ? std::string() : message.text);
    if (echoed) return;
    if (recording) *log << message.text;
}

void Hub::send(const message::Run_Command& message) {
    if (screen) send(message::New_Command{message.text + screen->enter_key()});
}

void Hub::send(const message::New_Text& message) {
    if (recording) *log << message.text;
    if (screen) screen->add_text(message.text);
}

void Hub::send(const message::Close&) {
    if (closing) return;
    closing = true;
    // What the shell wrote last, and updates still waiting, reach the panel before it closes.
    if (screen) screen->flush();
    const std::string reason = term ? term->shell_failure() : std::string();
    if (reason.empty()) {
        CloseApp();
        return;
    }
    // Under the box, the terminal's own screen rather than what was on the panel before.
    if (screen) screen->redraw();
    failure_box.show(reason);
}

void Hub::send(const message::Show_Keyboard& message) {
    if (!keyboard) return;
    if (!message.text.empty()) {
        keyboard->show(message.text);
    } else if (screen) {
        keyboard->show(screen->keyboard_preset(term ? term->last_command() : std::string()));
    }
}

void Hub::send(const message::New_Ctrl_Char& message) {
    if (term) term->send_control(message.code);
    const bool shown = message.shown && !(screen && screen->terminal().echo);
    if (screen) screen->user_wrote(shown ? std::string(message.shown) : std::string());
    if (shown && recording) *log << message.shown;
}

void Hub::send(const message::Send_Keys& message) {
    if (term) term->send(message.text.data(), static_cast<int32_t>(message.text.size()));
    if (screen) screen->user_wrote(std::string());
}

void Hub::send(const message::Window_Size& message) {
    if (term) term->set_window_size(message.rows, message.cols);
}

void Hub::send(const message::Key_Row_Tap& message) {
    if (screen) screen->press_key(message.x, message.y);
}

void Hub::user_acted() {
    if (term) term->user_acted();
}

void Hub::send(const message::Show_Ctrl_Keyboard&) {
    if (keyboard) keyboard->show_control();
}

void Hub::send(const message::Show_Type_Keyboard&) {
    if (keyboard) keyboard->show_typing();
}

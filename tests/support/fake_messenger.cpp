/*
 * Turns each call on the messenger into an entry in a shared log and fills in replies from a
 * shared set of answers. Both live in function statics rather than in the object, so all instances
 * see the same log and answers, and they last from one test to the next unless clear() is called.
 * Messages are only logged; requests are logged first, then get their result written into the
 * caller's own record, which is returned. The queries at the end, from the menu rectangle to the
 * touch points, leave no entry in the log.
 */
#include "support/fake_messenger.h"

namespace fake {

// Built on first use, so it is ready even for code that runs during static initialisation. The
// reference stays valid for later calls and sees entries added afterwards.
std::vector<std::string>& sent() {
    static std::vector<std::string> lines;
    return lines;
}

Answers& answers() {
    static Answers the_answers;
    return the_answers;
}

// Both objects are emptied in place, so references to them stay valid, but an index into the log
// taken before no longer fits.
void clear() {
    sent().clear();
    answers() = Answers{};
}

}  // namespace fake

namespace {

void record(const std::string& line) {
    fake::sent().push_back(line);
}

// std::to_string would write a bool as 1 or 0.
std::string flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// An event of type 1 with parameters 2 and 3 is logged as "Handle_Event 1 2 3".
request::Handle_Event& Fake_Messenger::send(request::Handle_Event& r) {
    record("Handle_Event " + std::to_string(r.type) + " " + std::to_string(r.par1) + " " +
           std::to_string(r.par2));
    r.result = fake::answers().handle_event_result;
    return r;
}

request::Get_Active_Keyboard& Fake_Messenger::send(request::Get_Active_Keyboard& r) {
    record("Get_Active_Keyboard");
    r.result = fake::answers().active_keyboard;
    return r;
}

request::Can_Use_Ctrl& Fake_Messenger::send(request::Can_Use_Ctrl& r) {
    record("Can_Use_Ctrl");
    r.result = fake::answers().can_use_ctrl;
    return r;
}

request::Get_Command_List& Fake_Messenger::send(request::Get_Command_List& r) {
    record("Get_Command_List");
    // Hands out a pointer to the shared list, not a copy: later changes by the test show through
    // it, and clear() empties it.
    r.result = &fake::answers().command_list;
    return r;
}

request::Shell_In_Foreground& Fake_Messenger::send(request::Shell_In_Foreground& r) {
    record("Shell_In_Foreground");
    r.result = fake::answers().shell_in_foreground;
    return r;
}

request::Get_Prompt_Bottom& Fake_Messenger::send(request::Get_Prompt_Bottom& r) {
    record("Get_Prompt_Bottom");
    r.result = fake::answers().prompt_bottom;
    return r;
}

void Fake_Messenger::send(const message::Use_Custom_Keyboard& m) {
    record("Use_Custom_Keyboard " + flag(m.use));
}
void Fake_Messenger::send(const message::Show_Menu& m) {
    record("Show_Menu " + std::to_string(m.x) + " " + std::to_string(m.y));
}
void Fake_Messenger::send(const message::Show_Rotate_Box&) {
    record("Show_Rotate_Box");
}
void Fake_Messenger::send(const message::Refresh_Screen&) {
    record("Refresh_Screen");
}
void Fake_Messenger::send(const message::Set_Orientation& m) {
    record("Set_Orientation " + std::to_string(m.orientation));
}
void Fake_Messenger::send(const message::Suspend_Display& m) {
    // The area is logged only when both sides are positive: "Suspend_Display true 10 20 30 40"
    // with one, plain "Suspend_Display true" when the width or height is 0.
    const bool covered = m.w > 0 && m.h > 0;
    record("Suspend_Display " + flag(m.suspend) +
           (covered ? " " + std::to_string(m.x) + " " + std::to_string(m.y) + " " +
                          std::to_string(m.w) + " " + std::to_string(m.h)
                    : std::string()));
}
void Fake_Messenger::send(const message::Change_Font_Size& m) {
    record("Change_Font_Size " + std::to_string(m.steps));
}
void Fake_Messenger::send(const message::Toggle_Recording&) {
    record("Toggle_Recording");
}
void Fake_Messenger::send(const message::Shift_Display& m) {
    record("Shift_Display " + std::to_string(m.amount));
}
void Fake_Messenger::send(const message::Typed_Keys& m) {
    record("Typed_Keys " + m.text);
}
// A text with line breaks still makes a single entry, so count entries, not line feeds.
void Fake_Messenger::send(const message::Typed_Text& m) {
    record("Typed_Text " + m.text);
}

void Fake_Messenger::send(const message::New_Command& m) {
    record("New_Command " + m.text);
}
void Fake_Messenger::send(const message::Run_Command& m) {
    record("Run_Command " + m.text);
}
void Fake_Messenger::send(const message::New_Text& m) {
    record("New_Text " + m.text);
}
void Fake_Messenger::send(const message::Close&) {
    record("Close");
}
void Fake_Messenger::send(const message::Show_Keyboard& m) {
    record("Show_Keyboard " + m.text);
}
void Fake_Messenger::send(const message::New_Ctrl_Char& m) {
    // shown may be null, and appending a null pointer to a string is undefined, hence the test
    // first.
    record("New_Ctrl_Char " + std::to_string(m.code) + (m.shown ? std::string(" ") + m.shown : ""));
}

void Fake_Messenger::send(const message::Send_Keys& m) {
    record("Send_Keys " + m.text);
}
void Fake_Messenger::send(const message::Window_Size& m) {
    record("Window_Size " + std::to_string(m.rows) + " " + std::to_string(m.cols));
}
void Fake_Messenger::send(const message::Key_Row_Tap& m) {
    record("Key_Row_Tap " + std::to_string(m.x) + " " + std::to_string(m.y));
}
void Fake_Messenger::send(const message::Show_Ctrl_Keyboard&) {
    record("Show_Ctrl_Keyboard");
}
void Fake_Messenger::send(const message::Show_Type_Keyboard&) {
    record("Show_Type_Keyboard");
}

// The menu items are ignored. On false, rect keeps whatever the caller had in it.
bool Fake_Messenger::GetMenuRect(imenu_s*, irect& rect) {
    if (!fake::answers().menu_rect_available) return false;
    rect = fake::answers().menu_rect;
    return true;
}

bool Fake_Messenger::colour_panel() const {
    return fake::answers().colour_panel;
}

// The leading :: in the call below reaches the platform's function; without it the member would
// call itself without end. On false the array is left untouched.
bool Fake_Messenger::GetWaveformTimes(unsigned short result[16]) {
    if (!fake::answers().waveform_times_available) return false;
    ::GetWaveformTimes(result);
    return true;
}

// Writes two points whenever it succeeds, so the caller's array needs room for both.
bool Fake_Messenger::GetTouchInfo(iv_mtinfo* points) {
    if (!fake::answers().touch_available) return false;
    points[0] = fake::answers().touch[0];
    points[1] = fake::answers().touch[1];
    return true;
}

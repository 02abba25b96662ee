// A stand-in for the Messenger in component tests: it builds nothing, records
// every record sent to it as one line of text, and answers requests from
// settings the test chooses.
#pragma once

#include <string>
#include <vector>

#include "messages/messenger.h"

namespace fake {

// One line per record, oldest first: the record's name, then its fields
// separated by single spaces; texts are copied as they are ("New_Command ls\n"),
// a null control text as "(null)", booleans as true or false.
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

/*
 * Binds each script word to its argument rules and to the Script_Runner method that carries it
 * out; lookups go through the same table.
 */
#include "script_commands.h"

#include "script_runner.h"

namespace sim {

const std::vector<Command_Form>& script_commands() {
    using R = Script_Runner;
    // Built on first use and kept until exit, so pointers to its entries stay valid. Entries
    // follow the field order of Command_Form, and omitted fields keep their defaults: "tap"
    // accepts any int, "wait" nothing below 0, and "orient" only 0 to 3.
    static const std::vector<Command_Form> table = {
        {"wait", &R::wait, Takes::Numbers, 1, "MS", 0},
        {"until", &R::until, Takes::Text},
        {"timeout", &R::set_timeout, Takes::Numbers, 1, "MS", 0},
        {"tap", &R::tap, Takes::Numbers, 2, "X Y"},
        {"swipe", &R::swipe, Takes::Numbers, 4, "X1 Y1 X2 Y2"},
        {"longpress", &R::longpress, Takes::Numbers, 2, "X Y"},
        {"pinch", &R::pinch, Takes::Numbers, 4, "X Y D1 D2"},
        {"key", &R::key, Takes::Numbers, 1, "CODE"},
        {"hold", &R::hold, Takes::Numbers, 2, "CODE N"},
        {"type", &R::type, Takes::Text},
        {"erase", &R::erase, Takes::Nothing},
        {"enter", &R::enter, Takes::Nothing},
        {"cancel", &R::cancel, Takes::Nothing},
        {"choose", &R::choose, Takes::Text},
        {"orient", &R::orient, Takes::Numbers, 1, "N", 0, 3},
        {"expect", &R::expect, Takes::Text},
        {"expect-not", &R::expect_not, Takes::Text},
        {"expect-keyboard", &R::expect_keyboard, Takes::Optional_Text},
        {"expect-closed", &R::expect_closed, Takes::Nothing},
        {"shot", &R::shot, Takes::Text},
        {"dump", &R::dump, Takes::Text},
        {"dump-menu", &R::dump_menu, Takes::Text},
        {"event", &R::event, Takes::Text},
    };
    return table;
}

// Compares the whole word with case, so "Tap" finds nothing.
const Command_Form* command_form(const std::string& word) {
    for (const Command_Form& form : script_commands()) {
        if (word == form.word) return &form;
    }
    return nullptr;
}

}  // namespace sim

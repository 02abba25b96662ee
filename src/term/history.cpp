// The command history: each command once, ordered by last use, kept across
// runs in a file of one command per line.
#include "config/private_file.h"
#include "config/regular_file.h"
#include "config/utils.h"
#include "inkview.h"
#include "term/history_format.h"
#include "term/term.h"

namespace {

const char* const history_timer = "quenda_history";

}  // namespace

void Term::save_command(const std::string& command) {
    history_format::add_command(history, command, history_limit);
}

// Soon, not at once; a command that comes meanwhile goes with it.
void Term::history_due() {
    if (history_unsaved) return;
    history_unsaved = true;
    SetWeakTimer(history_timer, static_history_timer, history_delay_ms);
}

void Term::static_history_timer() {
    Term* term = s_handling_term;
    if (!term || !term->history_unsaved) return;
    term->history_unsaved = false;
    term->write_cmd_file();
}

std::string Term::last_command() const {
    return history.empty() ? std::string() : history.back();
}

const std::vector<std::string>& Term::command_list() const {
    return history;
}

void Term::read_cmd_file() {
    std::string content;
    if (!read_regular_file(history_path, false, content)) return;
    history_format::add_file_content(history, content, history_limit);
}

bool Term::write_cmd_file() const {
    const std::string path = Utils::prepare_file_creation(history_path);
    if (path.empty()) return false;
    if (replace_private_file(path, history_format::file_content(history))) return true;
    // A full storage may be full of what earlier kills left.
    remove_stale_history_files();
    return false;
}

void Term::remove_stale_history_files() const {
    remove_stale_temporaries(history_path, started);
}

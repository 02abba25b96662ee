// The command history: each command once, ordered by last use, kept across
// runs in a file of one command per line.
#include <cerrno>
#include <cstring>
#include <ostream>

#include "config/logger.h"
#include "config/private_file.h"
#include "config/regular_file.h"
#include "config/storage_owner.h"
#include "config/utils.h"
#include "inkview.h"
#include "term/history_format.h"
#include "term/term.h"

namespace {

const char* const history_timer = "quenda_history";

}  // namespace

// Changes the list in memory only; the file follows once history_due() has set the timer and it
// fires.
void Term::save_command(const std::string& command) {
    history_format::add_command(history, command, history_limit);
}

// Soon, not at once; a command that comes meanwhile goes with it.
void Term::history_due() {
    // A set flag means the timer is already pending, so three commands within the delay lead to
    // one write.
    if (history_unsaved) return;
    history_unsaved = true;
    SetWeakTimer(history_timer, static_history_timer, history_delay_ms);
}

void Term::static_history_timer() {
    // The timer passes no object, so the terminal is found through the static pointer, which may
    // be null by then.
    Term* term = s_handling_term;
    if (!term || !term->history_unsaved) return;
    // Cleared whether or not the write succeeds: after a failure the list stays in memory and the
    // next history_due() sets the timer again.
    term->history_unsaved = false;
    term->write_cmd_file();
}

std::string Term::last_command() const {
    return history.empty() ? std::string() : history.back();
}

const std::vector<std::string>& Term::command_list() const {
    return history;
}

bool Term::read_cmd_file() {
    // The reader fills the history directly as the pieces come, so lines taken before a failed
    // read stay in the list for this run.
    history_format::File_Reader reader(history, history_limit);
    const File_Read outcome = read_regular_file_in_pieces(
        history_path, false, [&reader](const char* data, size_t size) { reader.take(data, size); });
    const std::string reason = unread_reason(outcome);
    reader.finish();
    for (long long line : reader.long_lines()) {
        logger.warn() << "Line " << line << " of command file '" << history_path
                      << "' is longer than " << history_format::max_command_bytes
                      << " bytes, it is left out" << std::endl;
    }
    // Only the first ten long lines are noted by number: with 13 of them, ten get a warning each
    // and this leaves 3 for the summary.
    const long long unnoted =
        reader.long_line_count() - static_cast<long long>(reader.long_lines().size());
    if (unnoted > 0) {
        logger.warn() << unnoted << " more lines of command file '" << history_path
                      << "' are longer than " << history_format::max_command_bytes
                      << " bytes, they are left out" << std::endl;
    }
    // A missing file counts as success, as an empty one would.
    if (outcome == File_Read::read || outcome == File_Read::missing) return true;
    // What is there stays as it is: new commands are kept for this run only.
    const std::string complaint = "Command file '" + history_path + "' " + reason;
    logger.warn() << complaint << ", it is left as it is" << std::endl;
    tell(complaint + ": this run's commands are not saved");
    return false;
}

bool Term::write_cmd_file() {
    // Without a successful read the file may hold commands that this list lacks, and replacing it
    // would lose them.
    if (!history_read) return false;
    // Zeroed so that a failure which sets no errno is reported without a reason, not with one left
    // from an earlier call.
    errno = 0;
    const std::string path = Utils::prepare_file_creation(history_path);
    // The whole list is written each time, since a repeated command moves within it and appending
    // could not show that.
    if (!path.empty() && replace_private_file(path, history_format::file_content(history))) {
        return true;
    }
    // Taken before the clearing below, which may change errno.
    const int error = errno;
    // A full storage may be full of what earlier kills left.
    if (!path.empty()) remove_stale_history_files();
    // Comes after the clearing, so that every failed write with a path clears leftovers while only
    // the first is told.
    if (save_failure_told) return false;
    save_failure_told = true;
    const std::string reason = error != 0 ? std::string(": ") + strerror(error) : std::string();
    logger.warn() << "Can't save command file '" << history_path << "'" << reason
                  << ", the commands are kept and saved with the next one" << std::endl;
    tell("the command history can't be saved to '" + history_path + "'" + reason +
         "; it is tried again with each command");
    return false;
}

void Term::remove_stale_history_files() const {
    remove_stale_temporaries(history_path, started);
    storage_owner::remove_stale_probes(directory_of(history_path), started);
}

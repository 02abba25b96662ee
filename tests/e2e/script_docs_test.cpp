// The README and the launcher's help list exactly the commands of the script
// language's table.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "script/script_commands.h"

namespace {

std::string read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> table_words() {
    std::set<std::string> words;
    for (const sim::Command_Form& form : sim::script_commands()) words.insert(form.word);
    return words;
}

// The first word of each line between the line that starts with heading and
// the next line that starts with end (an empty end: the next empty line),
// taken from the lines that start with lead and go on with a word; the word
// ends at a blank or a backtick.
std::set<std::string> listed_words(const std::string& text, const std::string& heading,
                                   const std::string& lead, const std::string& end) {
    std::set<std::string> words;
    std::istringstream lines(text);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (!inside) {
            inside = line.compare(0, heading.size(), heading) == 0;
            continue;
        }
        if (end.empty() ? line.empty() : line.compare(0, end.size(), end) == 0) break;
        if (line.compare(0, lead.size(), lead) != 0) continue;
        const std::string rest = line.substr(lead.size());
        const std::string word = rest.substr(0, rest.find_first_of(" `"));
        if (!word.empty()) words.insert(word);
    }
    return words;
}

TEST(Script_Docs, TheReadmeListsEveryCommand) {
    const std::string readme = read_file(QUENDA_README);
    ASSERT_FALSE(readme.empty()) << QUENDA_README;
    EXPECT_EQ(listed_words(readme, "| Command | Does |", "| `", ""), table_words());
}

TEST(Script_Docs, TheHelpListsEveryCommand) {
    const std::string help = read_file(QUENDA_LAUNCHER);
    ASSERT_FALSE(help.empty()) << QUENDA_LAUNCHER;
    EXPECT_EQ(listed_words(help, "Script commands,", "  ", "A command that"), table_words());
}

}  // namespace

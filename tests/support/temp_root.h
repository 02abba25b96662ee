// A temporary storage root for one test: QUENDA_ROOT points at a fresh
// directory while the object lives, and the directory is removed after.
#pragma once

#include <string>
#include <vector>

class Temp_Root {
public:
    Temp_Root();
    ~Temp_Root();
    Temp_Root(const Temp_Root&) = delete;
    Temp_Root& operator=(const Temp_Root&) = delete;

    const std::string& path() const { return root; }
    std::string file(const std::string& relative) const { return root + "/" + relative; }

    // Writes a file below the root, creating its directories.
    void write(const std::string& relative, const std::string& content) const;
    void write_config(const std::string& content) const {
        write("system/config/quenda.cfg", content);
    }
    std::string read(const std::string& relative) const;  // empty when missing

private:
    std::string root;
    std::string previous;
    bool had_previous;
};

// The names in a folder, without "." and ".."; none when it cannot be read.
std::vector<std::string> names_in(const std::string& directory);

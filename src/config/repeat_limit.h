// The bound on log lines of one kind in a run: the first few of each are
// written, the rest counted and reported in one line, so that a huge broken
// configuration cannot fill the storage with its warnings. Lines are of one
// kind when they differ only in numbers and in the values between quote marks.
#pragma once

#include <cstddef>
#include <map>
#include <string>

class Repeat_Limit {
public:
    static constexpr int lines_of_a_kind = 10;
    static constexpr std::size_t kinds_told_apart = 256;

    // Whether the line, prefix and all but its line end, is still to be
    // written; counts it either way.
    bool admits(const std::string& line);
    // A line for each kind of which lines were left out since the last report.
    std::string report();

private:
    struct Count {
        int written = 0;
        long long left_out = 0;
    };
    std::map<std::string, Count> counts;
};

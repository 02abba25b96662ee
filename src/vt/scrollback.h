// The rows that scrolled off the top of the emulated screen, newest last,
// at most a given number of them.
#pragma once

#include <vterm.h>

#include <cstddef>
#include <deque>
#include <vector>

class Scrollback {
public:
    explicit Scrollback(int max_rows);

    void push(int cols, const VTermScreenCell* cells);
    // Takes the newest row back into cols cells, padded with blank; false when empty.
    bool pop(int cols, VTermScreenCell* cells, const VTermScreenCell& blank);

    void clear() { rows.clear(); }

    size_t size() const { return rows.size(); }
    // The row `back` rows before the newest, 0 being the newest.
    const std::vector<VTermScreenCell>& from_newest(size_t back) const;

private:
    size_t max_rows;
    std::deque<std::vector<VTermScreenCell>> rows;
};

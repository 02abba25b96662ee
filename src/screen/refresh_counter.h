// Counts panel updates so that every Nth is a full one, which clears the
// ghosting that partial updates leave on e-ink; with N 0 none is.
#pragma once

class Refresh_Counter {
public:
    explicit Refresh_Counter(int every) : every(every) {}

    // Counts one update; true when it is to be a full one.
    bool next_is_full() {
        if (every <= 0) return false;
        if (++count < every) return false;
        count = 0;
        return true;
    }

private:
    int every;
    int count = 0;
};

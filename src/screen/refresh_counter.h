// Counts redraws sent to the panel (each may be several partial updates) so
// that every Nth goes out as one full update, which clears the ghosting that
// partial updates leave on e-ink; with N 0 none does.
#pragma once

class Refresh_Counter {
public:
    explicit Refresh_Counter(int every) : every(every) {}

    // Counts one redraw; true when it is to be a full update.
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

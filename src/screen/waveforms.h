// Which kind of panel update each changed area goes out on: black and white
// on the fast monochrome kind, anything with grey on a greyscale one, every
// Nth redraw a full update; and, once the screen has been quiet for a
// moment after monochrome updates, one greyscale update of what they
// covered, which restores its greys and clears their ghosting. All of them
// go through the queue, which sends each when its place on the panel is free.
#pragma once

#include <vector>

#include "inkview.h"
#include "screen/refresh_counter.h"
#include "screen/update_areas.h"
#include "screen/update_queue.h"

class Waveforms {
public:
    // How long the screen stays quiet before the greys come back.
    static constexpr int quiet_ms = 1500;

    Waveforms(int full_refresh, const Waveform_Times& times);
    ~Waveforms();
    Waveforms(const Waveforms&) = delete;
    Waveforms& operator=(const Waveforms&) = delete;

    // One redraw's areas; every Nth redraw (`full_refresh`), and the next
    // after full_next, is one full update instead.
    void send(const std::vector<Update_Area>& areas);
    void full_next() { full_asked = true; }
    // While held (a dialog open), the greys wait until the hold ends.
    void hold(bool held);
    // Sends what waits in the queue at once, for the end.
    void flush() { queue.flush(); }
    const Update_Queue& updates() const { return queue; }

private:
    static void restore_when_quiet();
    void restore();

    Update_Queue queue;
    Refresh_Counter refreshes;
    irect owed{};  // what monochrome updates covered since a greyscale one
    bool held = false;
    bool full_asked = false;
};

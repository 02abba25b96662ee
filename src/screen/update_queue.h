// The panel's updates in flight and those still to go. The framework's
// library holds its caller, the terminal's one thread, while an update it has
// in flight intersects a new one, or while 16 are in flight; so an update goes
// out only where none sent before is still on the panel, and only a few at a
// time. What cannot go yet is held, merged with what comes after it, and sent
// when its place is free: each update in flight has a timer of its own, due
// when its kind's time has passed.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "config/handling.h"
#include "inkview.h"
#include "screen/update_areas.h"
#include "screen/waveform_times.h"

class Update_Queue {
public:
    static constexpr std::size_t most_in_flight = 8;
    // What waits is merged down to this many areas.
    static constexpr std::size_t most_waiting = 8;
    // Past its kind's time, an update is taken to be off the panel this much later.
    static constexpr int settle_ms = 10;

    explicit Update_Queue(const Waveform_Times& times);
    ~Update_Queue();
    Update_Queue(const Update_Queue&) = delete;
    Update_Queue& operator=(const Update_Queue&) = delete;

    // An area on the monochrome kind, or the greyscale one where it holds greys.
    void send(const Update_Area& area);
    // One full update of the whole panel: it goes once nothing is in flight,
    // and takes what waits, and what comes meanwhile, with it.
    void send_full();
    // While paused (a dialog open), nothing goes out.
    void pause(bool paused);
    // Sends what waits now, free or not: for the end, when waiting no longer matters.
    void flush();

    std::size_t in_flight() const;
    std::size_t waiting() const { return queued.size(); }

private:
    struct Update {
        Update_Area area;
        bool full;
    };
    struct Slot {
        bool busy = false;
        irect rect{};
    };

    void wait(const Update& update);
    void send_what_fits();
    bool may_go(const Update& update) const;
    void start(const Update& update);
    // Sends the update on its kind; answers how long the kind takes.
    int to_panel(const Update& update) const;
    void ended(std::size_t slot);
    template <std::size_t N>
    static void slot_ended();
    static Handling<Update_Queue> s_handling_queue;

    Waveform_Times times;
    std::array<Slot, most_in_flight> slots;
    std::vector<Update> queued;  // oldest first, none overlapping another
    bool paused = false;
};

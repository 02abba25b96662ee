/*
 * Holds updates back until their place on the panel is free, and takes each as over when its timer
 * runs out. A new area joins what waits, then a pass over the waiting list starts what may go,
 * giving each update a slot and a timer. That timer frees the slot and runs the same pass again,
 * as does the end of a pause. A flush goes round slots, timers and pause alike.
 */
#include "screen/update_queue.h"

#include <algorithm>

namespace {

// One name for each slot, in slot order. This list and the handlers in start have to grow with
// most_in_flight, or the added slots get null entries.
const char* const slot_timers[Update_Queue::most_in_flight] = {
    "quenda_update_0", "quenda_update_1", "quenda_update_2", "quenda_update_3",
    "quenda_update_4", "quenda_update_5", "quenda_update_6", "quenda_update_7"};

// Sharing an edge is no intersection: the library waits only for a shared pixel.
bool intersect(const irect& a, const irect& b) {
    return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) &&
           std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

irect whole_panel() {
    return irect{0, 0, ScreenWidth(), ScreenHeight(), 0};
}

// The library sends an update of nearly all the screen only once nothing is in flight.
bool nearly_whole_panel(const irect& r) {
    const double screen = static_cast<double>(ScreenWidth()) * ScreenHeight();
    return static_cast<double>(r.w) * r.h >= 0.9 * screen;
}

}  // namespace

Handling<Update_Queue> Update_Queue::s_handling_queue;

template <std::size_t N>
void Update_Queue::slot_ended() {
    s_handling_queue.call(&Update_Queue::ended, N);
}

Update_Queue::Update_Queue(const Waveform_Times& times) : times(times) {
    s_handling_queue.take(this);
}

Update_Queue::~Update_Queue() {
    s_handling_queue.forget(this);
}

void Update_Queue::send(const Update_Area& area) {
    if (area.rect.w <= 0 || area.rect.h <= 0) return;
    wait(Update{area, false});
    send_what_fits();
}

void Update_Queue::send_full() {
    queued.assign(1, Update{Update_Area{whole_panel(), true}, true});
    send_what_fits();
}

void Update_Queue::pause(bool pause) {
    paused = pause;
    if (!paused) send_what_fits();
}

void Update_Queue::flush() {
    for (const Update& update : queued) to_panel(update);
    queued.clear();
}

std::size_t Update_Queue::in_flight() const {
    return static_cast<std::size_t>(
        std::count_if(slots.begin(), slots.end(), [](const Slot& slot) { return slot.busy; }));
}

// Joins what waits: a full update takes everything; an area that overlaps one
// waiting goes into their bounding box, which then may overlap another.
void Update_Queue::wait(const Update& update) {
    // A full update stands alone in the list, as send_full replaces all that waited, so looking at
    // the front is enough.
    if (!queued.empty() && queued.front().full) return;
    Update_Area joined = update.area;
    // Each round takes one area out of the list, so this ends. With 0 to 10 and 15 to 25 waiting
    // on the same rows, a new 5 to 17 grows to 0 to 17 over the first, and only then meets the
    // second: 0 to 25 is left.
    for (;;) {
        const auto overlapping = std::find_if(queued.begin(), queued.end(), [&](const Update& u) {
            return intersect(u.area.rect, joined.rect);
        });
        if (overlapping == queued.end()) break;
        joined.rect = bounding_box(joined.rect, overlapping->area.rect);
        joined.grey = joined.grey || overlapping->area.grey;
        queued.erase(overlapping);
    }
    queued.push_back(Update{joined, false});
    if (queued.size() <= most_waiting) return;
    std::vector<Update_Area> areas;
    for (const Update& u : queued) areas.push_back(u.area);
    queued.clear();
    for (const Update_Area& area : merged_areas(std::move(areas), 0, most_waiting)) {
        queued.push_back(Update{area, false});
    }
}

bool Update_Queue::may_go(const Update& update) const {
    const bool alone = update.full || nearly_whole_panel(update.area.rect);
    for (const Slot& slot : slots) {
        if (!slot.busy) continue;
        if (alone || intersect(slot.rect, update.area.rect)) return false;
    }
    // Start relies on this: it takes a free slot without checking that there is one.
    return in_flight() < most_in_flight;
}

void Update_Queue::send_what_fits() {
    if (paused) return;
    // An update that cannot go yet does not hold up those behind it. They may pass it because no
    // two waiting areas overlap, so their order does not show.
    for (auto it = queued.begin(); it != queued.end();) {
        if (!may_go(*it)) {
            ++it;
            continue;
        }
        const Update update = *it;
        it = queued.erase(it);
        start(update);
    }
}

void Update_Queue::start(const Update& update) {
    const auto slot =
        std::find_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.busy; });
    const int ms = to_panel(update);
    slot->busy = true;
    slot->rect = update.area.rect;
    const auto index = static_cast<std::size_t>(slot - slots.begin());
    static const iv_timerproc handlers[most_in_flight] = {
        slot_ended<0>, slot_ended<1>, slot_ended<2>, slot_ended<3>,
        slot_ended<4>, slot_ended<5>, slot_ended<6>, slot_ended<7>};
    SetWeakTimer(slot_timers[index], handlers[index], ms + settle_ms);
}

int Update_Queue::to_panel(const Update& update) const {
    const irect& r = update.area.rect;
    // Tested before the greys, since send_full marks its update as holding greys too.
    if (update.full) {
        FullUpdate();
        return times.full_ms;
    }
    if (update.area.grey) {
        PartialUpdate(r.x, r.y, r.w, r.h);
        return times.greyscale_ms;
    }
    PartialUpdateBW(r.x, r.y, r.w, r.h);
    return times.monochrome_ms;
}

void Update_Queue::ended(std::size_t slot) {
    // Freed before the pass, which would otherwise still count this slot and refuse what overlaps
    // its area.
    slots[slot].busy = false;
    send_what_fits();
}

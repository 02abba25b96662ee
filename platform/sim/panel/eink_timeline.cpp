/*
 * Models when panel updates start and end, and adds up what they cost. run() places an update
 * behind the running ones it overlaps; hold() works out how long a sender is blocked before it may
 * send, and wait_all() how long until the last update ends. Both of these answer a delay and leave
 * it to the caller to let that time pass. Times passed in are expected not to go backwards, since
 * finished updates are forgotten.
 */
#include "eink_timeline.h"

#include <algorithm>

namespace sim {

namespace {

// The simulator's figures for the kinds, in the order of Update::Kind.
constexpr Update_Model models[] = {
    {"soft", 450, true, false, Waveform::GL16},
    {"full", 600, true, true, Waveform::GC16},
    {"partial", 450, true, false, Waveform::GL16},
    {"dynamic", 450, true, false, Waveform::GL16},
    {"partial-bw", 260, false, false, Waveform::DU},
    {"partial-du4", 260, false, false, Waveform::DU4},
    {"dynamic-bw", 260, false, false, Waveform::DU},
    {"dynamic-a2", 125, false, false, Waveform::A2},
};

// Edges that merely touch do not overlap: a 10 wide update at x 0 and another at x 10 can run
// together.
bool overlap(const Update& a, const Update& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// The kind is used as the row number without a check, so a new kind needs its row at the same
// position.
const Update_Model& model_of(Update::Kind kind) {
    return models[static_cast<int>(kind)];
}

void Eink_Timeline::run(Update& update, long now) {
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [now](const Update& earlier) { return earlier.end_ms <= now; }),
                  running.end());
    const Update_Model& model = model_of(update.kind);
    update.start_ms = now;
    for (const Update& earlier : running) {
        // With now at 100 and an overlapped update ending at 400, a soft update starts at 400,
        // ends at 850 and adds 300 to waited_ms.
        if (overlap(update, earlier)) update.start_ms = std::max(update.start_ms, earlier.end_ms);
    }
    update.end_ms = update.start_ms + model.ms;
    running.push_back(update);
    add_busy(update.start_ms, update.end_ms, now);

    const long long area = static_cast<long long>(update.w) * update.h;
    ++sums.updates;
    if (model.greyscale) ++sums.greyscale_updates;
    sums.panel_ms += model.ms;
    sums.waited_ms += update.start_ms - now;
    sums.updated_area += area;
    if (model.flashes) sums.flashed_area += area;
}

// Merges overlapping or touching spans so that parallel updates count once: 100 to 550 and 300 to
// 560 become 100 to 560, 460 ms busy. Spans over by now move into the sum, as later updates start
// at now or after and cannot extend them into the past.
void Eink_Timeline::add_busy(long start, long end, long now) {
    Span added{start, end};
    std::vector<Span> kept;
    for (const Span& span : busy) {
        if (span.end < added.start || span.start > added.end) {
            kept.push_back(span);
        } else {
            added.start = std::min(added.start, span.start);
            added.end = std::max(added.end, span.end);
        }
    }
    kept.push_back(added);
    std::sort(kept.begin(), kept.end(),
              [](const Span& a, const Span& b) { return a.start < b.start; });
    busy.clear();
    for (const Span& span : kept) {
        if (span.end <= now) {
            sums.busy_ms += span.end - span.start;
        } else {
            busy.push_back(span);
        }
    }
}

Panel_Totals Eink_Timeline::totals() const {
    Panel_Totals now = sums;
    // Unfinished spans count up to their end, so the total may include time still to come.
    for (const Span& span : busy) now.busy_ms += span.end - span.start;
    return now;
}

// The running updates stay, so those in flight still delay later ones after a reset.
void Eink_Timeline::reset_totals() {
    sums = Panel_Totals{};
    busy.clear();
}

bool Eink_Timeline::may_send(const Update& update, long at, bool drains, long* next_change) const {
    int in_flight = 0;
    bool intersects = false;
    long next_end = at;
    for (const Update& earlier : running) {
        if (earlier.end_ms <= at) continue;
        ++in_flight;
        intersects = intersects || overlap(update, earlier);
        // next_end equal to at means none found yet, as updates counted here end after at.
        next_end = next_end == at ? earlier.end_ms : std::min(next_end, earlier.end_ms);
    }
    *next_change = next_end;
    if (drains) return in_flight == 0;
    return in_flight < in_flight_limit && !intersects;
}

// Steps from one update's end to the next until sending is allowed. When draining at 100 with
// updates ending at 300 and 500, at moves to 300, then 500, and the answer is 400.
long Eink_Timeline::hold(const Update& update, long now, bool drains) {
    long at = now;
    long next_change = now;
    while (!may_send(update, at, drains, &next_change)) at = next_change;
    sums.blocked_ms += at - now;
    return at - now;
}

long Eink_Timeline::wait_all(long now) {
    long last_end = now;
    for (const Update& earlier : running) last_end = std::max(last_end, earlier.end_ms);
    sums.waited_ms += last_end - now;
    return last_end - now;
}

}  // namespace sim

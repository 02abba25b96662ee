#include "screen/waveforms.h"

namespace {

const char* const restore_timer = "quenda_restore_greys";
Waveforms* current = nullptr;

bool covers(const irect& outer, const irect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

Waveforms::Waveforms(int full_refresh, const Waveform_Times& times)
    : queue(times), refreshes(full_refresh) {
    current = this;
}

Waveforms::~Waveforms() {
    if (current == this) current = nullptr;
}

// A monochrome update takes 260 ms where a greyscale one takes 450 and a full
// one 600 with a flash, so whatever is only black and white (text, the
// cursor, the key row) goes monochrome. A2 would take 125 ms, but another
// update of the same area before it ends leaves artefacts, which typing and
// a progress bar would do; and the greys it loses come back only with a
// greyscale update all the same.
void Waveforms::send(const std::vector<Update_Area>& areas) {
    if (areas.empty()) return;
    const bool asked = full_asked;
    full_asked = false;
    if (refreshes.next_is_full() || asked) {
        queue.send_full();
        owed = irect{};
        return;
    }
    bool monochrome = false;
    for (const Update_Area& area : areas) {
        const irect& r = area.rect;
        queue.send(area);
        if (area.grey) {
            if (covers(r, owed)) owed = irect{};
        } else {
            owed = bounding_box(owed, r);
            monochrome = true;
        }
    }
    if (monochrome) SetWeakTimer(restore_timer, restore_when_quiet, quiet_ms);
}

void Waveforms::hold(bool hold) {
    held = hold;
    queue.pause(hold);
    if (!held && owed.w > 0 && owed.h > 0)
        SetWeakTimer(restore_timer, restore_when_quiet, quiet_ms);
}

void Waveforms::restore_when_quiet() {
    if (current) current->restore();
}

void Waveforms::restore() {
    if (held || owed.w <= 0 || owed.h <= 0) return;
    queue.send(Update_Area{owed, true});
    owed = irect{};
}

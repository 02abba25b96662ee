// The calls older firmware lacks; the full library and the one standing for
// current firmware are built with them.
#include "dialog_view.h"
#include "state.h"

extern "C" {

irect GetMenuRect(const imenu* items) {
    return sim::menu_rect(items);
}

iv_mtinfo* GetTouchInfoI(unsigned int index) {
    std::vector<iv_mtinfo>& touch = sim::state().touch_points;
    return index < touch.size() ? &touch[index] : nullptr;
}

// The simulator's times in milliseconds, in the order of its kinds of update
// (sim::Update::Kind); the entries past them are 0.
void GetWaveformTimes(unsigned short result[16]) {
    for (int n = 0; n < 16; ++n) {
        const bool modelled = n <= static_cast<int>(sim::Update::Kind::DynamicA2);
        result[n] =
            modelled
                ? static_cast<unsigned short>(sim::model_of(static_cast<sim::Update::Kind>(n)).ms)
                : 0;
    }
}

// A colour panel has the filter the colour readers have.
colormask_t device_display_colormask(void) {
    return sim::state().colour_panel ? COLORMASK_CFA : COLORMASK_NONE;
}

}  // extern "C"

// The calls older firmware lacks; the full library and the one standing for
// current firmware are built with them.
#include <algorithm>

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

// The firmware's array is indexed by waveform: each kind's time goes on the
// waveform it runs on; waveforms no kind uses answer 0.
void GetWaveformTimes(unsigned short result[16]) {
    std::fill(result, result + 16, 0);
    for (int kind = 0; kind <= static_cast<int>(sim::Update::Kind::DynamicA2); ++kind) {
        const sim::Update_Model& model = sim::model_of(static_cast<sim::Update::Kind>(kind));
        unsigned short& time = result[static_cast<int>(model.waveform)];
        time = std::max(time, static_cast<unsigned short>(model.ms));
    }
}

// A colour panel has the filter the colour readers have.
colormask_t device_display_colormask(void) {
    return sim::state().colour_panel ? COLORMASK_CFA : COLORMASK_NONE;
}

}  // extern "C"

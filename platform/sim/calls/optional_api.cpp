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

}  // extern "C"

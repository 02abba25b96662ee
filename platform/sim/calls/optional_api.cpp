// The calls older firmware lacks; only the full library is built with them.
#include "dialog_view.h"
#include "state.h"

extern "C" {

irect GetMenuRect(const imenu* items) {
    return sim::menu_rect(items);
}

iv_mtinfo* GetTouchInfo(void) {
    std::vector<iv_mtinfo>& touch = sim::state().touch_points;
    return touch.empty() ? nullptr : touch.data();
}

}  // extern "C"

// Every finger's record in one array: the call of firmware between the oldest
// and the current, which has only GetTouchInfoI. Only the full library has it.
#include "state.h"

extern "C" {

iv_mtinfo* GetTouchInfo(void) {
    std::vector<iv_mtinfo>& touch = sim::state().touch_points;
    return touch.empty() ? nullptr : touch.data();
}

}  // extern "C"

// The Messenger when the platform library cannot be opened by name: this
// binary wraps dlopen so that the lookup fails.
#include <dlfcn.h>

#include "app_fixture.h"
#include "core/hub.h"

extern "C" void* __wrap_dlopen(const char*, int) {
    return nullptr;
}

namespace {

class No_Library_Test : public App_Test {};

TEST_F(No_Library_Test, NoOptionalFunctionWithoutTheLibrary) {
    configure("/bin/sh");
    Hub messenger;
    EXPECT_FALSE(messenger.has_menu_rect());
    EXPECT_FALSE(messenger.has_touch_info());
    iv_mtinfo points[2]{};
    EXPECT_FALSE(messenger.GetTouchInfo(points));
}

}  // namespace

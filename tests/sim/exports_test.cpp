// The full library has every optional call; the one standing for current
// firmware has the touch records only a finger at a time; the one standing
// for older firmware lacks them all.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

struct Library_Case {
    const char* path;
    bool newer_calls;  // GetMenuRect, GetWaveformTimes and device_display_colormask
    bool touch_array;
    bool touch_by_index;
};

TEST(Exports_Test, EachLibraryHasItsFirmwaresOptionalCalls) {
    const Library_Case cases[] = {{FULL_LIBRARY, true, true, true},
                                  {INDEXED_TOUCH_LIBRARY, true, false, true},
                                  {LEGACY_LIBRARY, false, false, false}};
    for (const Library_Case& c : cases) {
        void* library = dlopen(c.path, RTLD_LAZY | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        EXPECT_NE(dlsym(library, "InkViewMain"), nullptr) << c.path;
        EXPECT_NE(dlsym(library, "OpenMenu"), nullptr) << c.path;
        EXPECT_EQ(dlsym(library, "GetMenuRect") != nullptr, c.newer_calls) << c.path;
        EXPECT_EQ(dlsym(library, "GetWaveformTimes") != nullptr, c.newer_calls) << c.path;
        EXPECT_EQ(dlsym(library, "device_display_colormask") != nullptr, c.newer_calls) << c.path;
        EXPECT_EQ(dlsym(library, "GetTouchInfo") != nullptr, c.touch_array) << c.path;
        EXPECT_EQ(dlsym(library, "GetTouchInfoI") != nullptr, c.touch_by_index) << c.path;
        EXPECT_NE(dlsym(library, "PartialUpdateBW"), nullptr) << c.path;
        dlclose(library);
    }
}

}  // namespace

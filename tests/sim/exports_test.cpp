// The full library has the optional calls; the one standing for older
// firmware lacks exactly those.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

struct Library_Case {
    const char* path;
    bool optional_calls;
};

TEST(Exports_Test, OnlyTheFullLibraryHasTheOptionalCalls) {
    const Library_Case cases[] = {{FULL_LIBRARY, true}, {LEGACY_LIBRARY, false}};
    for (const Library_Case& c : cases) {
        void* library = dlopen(c.path, RTLD_LAZY | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        EXPECT_NE(dlsym(library, "InkViewMain"), nullptr) << c.path;
        EXPECT_NE(dlsym(library, "OpenMenu"), nullptr) << c.path;
        EXPECT_EQ(dlsym(library, "GetMenuRect") != nullptr, c.optional_calls) << c.path;
        EXPECT_EQ(dlsym(library, "GetTouchInfo") != nullptr, c.optional_calls) << c.path;
        EXPECT_EQ(dlsym(library, "GetWaveformTimes") != nullptr, c.optional_calls) << c.path;
        EXPECT_NE(dlsym(library, "PartialUpdateBW"), nullptr) << c.path;
        dlclose(library);
    }
}

}  // namespace

// A small application for InkViewMain: it says what it receives and closes
// itself after its third timer tick.
#include <dlfcn.h>

#include <cstdio>

#include "inkview.h"

namespace {

int ticks = 0;

void tick() {
    std::printf("timer %d\n", ++ticks);
    if (ticks == 3) {
        CloseApp();
    } else {
        SetWeakTimer("tick", tick, 5);
    }
}

int handler(int type, int, int) {
    if (type == EVT_INIT) {
        std::printf("init\nscreen %d %d\n", ScreenWidth(), ScreenHeight());
        std::printf("menu rect %s\n", dlsym(RTLD_DEFAULT, "GetMenuRect") ? "yes" : "no");
        SetWeakTimer("tick", tick, 5);
    }
    if (type == EVT_EXIT) std::printf("exit\n");
    return 1;
}

}  // namespace

int main() {
    InkViewMain(handler);
    std::printf("returned\n");
    return 0;
}

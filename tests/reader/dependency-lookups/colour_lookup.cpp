// Sources whose code looks up a function that only a library the framework
// needs exports, as 6.5's libhwconfig.so does: what check-firmware must pass.
// Never compiled.
#include <dlfcn.h>

void* find_colour_filter(void* library) {
    return dlsym(library, "device_display_colormask");
}

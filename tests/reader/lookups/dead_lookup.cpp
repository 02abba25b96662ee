// Sources whose code looks up a function no firmware has: what check-firmware
// must refuse. Never compiled.
#include <dlfcn.h>

void* find_optional(void* library) {
    return dlsym(library, "ScreenWidthInMillimetres");
}

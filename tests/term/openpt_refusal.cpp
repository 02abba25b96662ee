/*
 * Fails posix_openpt calls on demand, through the linker's --wrap naming of __wrap_ and __real_
 * symbols.
 */
#include "term/openpt_refusal.h"

#include <cerrno>

int openpt_refusal = 0;

extern "C" int __real_posix_openpt(int flags);

extern "C" int __wrap_posix_openpt(int flags) {
    if (openpt_refusal == 0) return __real_posix_openpt(flags);
    errno = openpt_refusal;
    return -1;
}

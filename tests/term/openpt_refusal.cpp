#include "term/openpt_refusal.h"

#include <cerrno>

int openpt_refusal = 0;

extern "C" int __wrap_posix_openpt(int) {
    errno = openpt_refusal;
    return -1;
}

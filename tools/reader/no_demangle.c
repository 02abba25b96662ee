/* NOTE: libc++abi's demangler is about 100 KB of the reader's binary, and its
 * one use there is the message on standard error when an exception is never
 * caught, which no reader shows: with this stand-in the message names the
 * type as the compiler does (St13runtime_error for std::runtime_error). */
#include <stddef.h>

/* The status for a name that is not a valid mangled name. */
enum { not_a_mangled_name = -2 };

char* __cxa_demangle(const char* mangled, char* buffer, size_t* length, int* status) {
    (void)mangled;
    (void)buffer;
    (void)length;
    if (status) *status = not_a_mangled_name;
    return NULL;
}

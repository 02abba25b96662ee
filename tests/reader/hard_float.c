/* A program for the hard-float ABI, which the reader cannot load: what
 * check-binary must refuse. It is never run. */
double twice(double x) {
    return x * 2;
}

void _start(void) {
    for (;;) {
    }
}

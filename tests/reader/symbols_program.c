/* A program that check-binary and check-firmware judge by its dynamic symbols
 * alone: it imports a framework function, and, as built, exports the unwinder
 * or imports sqrt without a symbol version. It is never run. */
int ScreenWidth(void);
#ifdef IMPORTS_SQRT
double sqrt(double x);
volatile double root;
#endif
#ifdef EXPORTS_UNWINDER
void __aeabi_unwind_cpp_pr0(void) {}
#endif
volatile int width;

void _start(void) {
    width = ScreenWidth();
#ifdef IMPORTS_SQRT
    root = sqrt(2.0);
#endif
    for (;;) {
    }
}

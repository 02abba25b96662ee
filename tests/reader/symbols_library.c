/* The libraries the symbol programs link: a framework with one function (the
 * function named by SYMBOL), or a maths library without symbol versions. */
#ifdef SQRT
double sqrt(double x) {
    return x;
}
#else
int SYMBOL(void) {
    return 0;
}
#endif

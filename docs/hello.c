/* The file busybox vi shows in the README. */
#include <stdio.h>
#include <unistd.h>

int main(void) {
    char host[64] = "the reader";
    gethostname(host, sizeof host - 1);
    for (int line = 1; line <= 3; ++line) {
        printf("%d: hello from %s\n", line, host);
    }
    return 0;
}

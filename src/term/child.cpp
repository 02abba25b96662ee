#include "term/child.h"

#include <unistd.h>

namespace term_child {

void close_other_descriptors() {
    const int limit = getdtablesize();
    for (int fd = 3; fd < limit; ++fd) close(fd);
}

void exec_shell(const std::string& shell) {
    execlp(shell.c_str(), shell.c_str(), "-i", static_cast<char*>(nullptr));
}

}  // namespace term_child

/*
 * Passes a stream's characters to write() on a descriptor that the buffer owns and closes when it
 * is destroyed.
 */
#include "config/descriptor_buffer.h"

#include <unistd.h>

#include <cerrno>

Descriptor_Buffer::Descriptor_Buffer(int fd) : fd(fd) {}

Descriptor_Buffer::~Descriptor_Buffer() {
    close(fd);
}

int Descriptor_Buffer::overflow(int c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize Descriptor_Buffer::xsputn(const char* data, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        const ssize_t written = write(fd, data + done, static_cast<size_t>(count - done));
        // An interrupted write is repeated; any other failure ends the loop with a short count,
        // which overflow turns into eof.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        done += written;
    }
    return done;
}

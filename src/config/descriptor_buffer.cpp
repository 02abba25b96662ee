/*
 * Passes stream output straight to a descriptor that it closes when it goes.
 */
#include "config/descriptor_buffer.h"

#include <unistd.h>

#include <cerrno>

Descriptor_Buffer::Descriptor_Buffer(int fd) : fd(fd) {}

Descriptor_Buffer::~Descriptor_Buffer() {
    close(fd);
}

int Descriptor_Buffer::overflow(int c) {
    // An end-of-file argument carries no character to write, and not_eof reports success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize Descriptor_Buffer::xsputn(const char* data, std::streamsize count) {
    const off_t before = lseek(fd, 0, SEEK_CUR);
    std::streamsize done = 0;
    while (done < count) {
        const ssize_t written = write(fd, data + done, static_cast<size_t>(count - done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        done += written;
    }
    if (done == count || done == 0 || before < 0) return done;
    // What went in of a refused piece is taken back: the file ends at a whole line.
    const int error = errno;
    // If 40 of 100 bytes went in, the file is cut back and 0 is returned; if the cut fails, 40 is
    // returned. A descriptor without a position, such as a pipe, never gets here.
    if (ftruncate(fd, before) == 0 && lseek(fd, before, SEEK_SET) == before) done = 0;
    errno = error;
    return done;
}

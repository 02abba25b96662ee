// An unbuffered stream buffer that owns an open file descriptor: every
// character is written to it as it comes, and a piece of text the file takes
// only in part is taken back where the file allows it. The log is opened by descriptor, so
// that the file checked is the file written.
#pragma once

#include <streambuf>

class Descriptor_Buffer : public std::streambuf {
public:
    explicit Descriptor_Buffer(int fd);
    ~Descriptor_Buffer() override;
    Descriptor_Buffer(const Descriptor_Buffer&) = delete;
    Descriptor_Buffer& operator=(const Descriptor_Buffer&) = delete;

    int descriptor() const { return fd; }

protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;

private:
    int fd;
};

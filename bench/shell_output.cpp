/*
 * Builds benchmark text of an exact byte length from fixed sample lines. Both generators hand
 * their table to one helper, which cycles through it until the text is long enough and then cuts
 * it to size. The same length gives the same bytes, so runs can be compared.
 */
#include "shell_output.h"

namespace bench {

namespace {

std::string repeated(const char* const* samples, std::size_t count, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; text.size() < length; ++i) text += samples[i % count];
    text.resize(length);
    // The cut can fall inside a sample, so the last byte is overwritten rather than one appended:
    // a listing of 5 bytes is "tota" and a line feed. An empty string has no last byte to write
    // to.
    if (length > 0) text.back() = '\n';
    return text;
}

}  // namespace

std::string listing(std::size_t length) {
    static const char* const samples[] = {
        "total 2188\n",
        "drwxr-xr-x  2 root root    4096 Dec 21 09:14 bin\n",
        "-rw-r--r--  1 reader users  81920 Nov  3  2025 library-catalogue.sqlite\n",
        "lrwxrwxrwx  1 root root      34 Jan  1  1970 lib -> /usr/lib/arm-linux-gnueabi/\n",
        "-rwxr-x---  1 reader users 1048576 Dec 22 06:01 notes-from-the-reading-group.txt\n",
        "crw-rw----  1 root video  29,   0 Dec 22 06:00 fb0\n",
    };
    return repeated(samples, sizeof samples / sizeof *samples, length);
}

std::string log_lines(std::size_t length) {
    static const char* const samples[] = {
        "2026-12-22T06:01:17.204Z INFO\tnetwork: connected to access point 'library' "
        "(channel 6, -61 dBm)\n",
        "2026-12-22T06:01:17.950Z WARN\tsync: 3 of 12 books not downloaded, retrying in 30 s\n",
        "2026-12-22T06:01:18.002Z DEBUG\tpower: battery 78 %, screen refresh mode A2\n",
        "2026-12-22T06:01:19.731Z ERROR\tstorage: /mnt/ext1/books/unread/long-title-of-a-"
        "book-that-goes-on-and-on.epub: checksum mismatch, file kept as it was\n",
    };
    return repeated(samples, sizeof samples / sizeof *samples, length);
}

std::string one_line(std::string text) {
    for (char& byte : text) {
        if (byte == '\n') byte = ' ';
    }
    return text;
}

}  // namespace bench

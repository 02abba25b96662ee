// The one log: a standard output stream that holds its text in memory until a
// file is attached, then passes it straight on to the file. A log line, from
// its level prefix to its line end, is passed on whole or not at all: what
// the file refuses (a full storage) is kept and passed on with the next line.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "config/repeat_limit.h"

class Descriptor_Buffer;

class LogBuffer : public std::streambuf {
public:
    explicit LogBuffer(std::streambuf* target);
    ~LogBuffer() override = default;

    void switch_stream(std::streambuf* new_target);
    // A log line begins: it is passed on once its line end comes, its
    // non-printable bytes escaped, unless the limit of its kind is reached.
    void begin_line();
    // Passes text on before what waits: what was held before the first file.
    void pass_on_first(const std::string& text);
    // Passes on a report of the lines left out since the last one.
    void report_left_out();
    // Told of the first failure to pass text on, with the error.
    std::function<void(int error)> on_failure;

    // What is kept, unwritten, at most: past it the oldest lines go.
    static constexpr std::size_t max_unsent = 256 * 1024;
    // A log line is cut to this many bytes.
    static constexpr std::size_t max_line = 4096;

protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

private:
    void take(const char* data, std::size_t count);
    void end_line();
    void pass_on();

    std::streambuf* target;
    bool in_line = false;
    std::string line;  // the log line being written, escaped
    bool line_cut = false;
    std::string unsent;  // what the target has not taken yet
    long long lost_bytes = 0;
    bool failure_told = false;
    Repeat_Limit limit;
};

class Logger : public std::ostream {
public:
    Logger();
    ~Logger() override;

    std::ostream& info();
    std::ostream& warn();
    std::ostream& error();

    bool set_file(const std::string& path);
    bool has_file() const { return file_buffer != nullptr; }
    // The attached file's descriptor, or -1: a forked child writes its few
    // lines straight to it.
    int descriptor() const;
    // Logs how many lines of each kind were left out since the last report.
    void report_left_out();

private:
    std::stringstream memory_buffer;
    std::unique_ptr<Descriptor_Buffer> file_buffer;
    LogBuffer buffer;
    std::string path;
};

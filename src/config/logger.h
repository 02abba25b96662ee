// The one log: a standard output stream that holds its text in memory until a
// file is attached, then writes every character straight through to it.
#pragma once

#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

class Descriptor_Buffer;

class LogBuffer : public std::streambuf {
public:
    explicit LogBuffer(std::streambuf* target);
    ~LogBuffer() override = default;

    void switch_stream(std::streambuf* new_target);

protected:
    int overflow(int c) override;

private:
    std::streambuf* target;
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

private:
    std::stringstream memory_buffer;
    std::unique_ptr<Descriptor_Buffer> file_buffer;
    LogBuffer buffer;
};

#include "config/logger.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "config/descriptor_buffer.h"
#include "config/private_file.h"
#include "config/utils.h"
#include "inkview.h"

namespace {

const char* const failure_title = "The log can't be written";
constexpr int failure_box_ms = 5000;

// The length of the well-formed UTF-8 character at text, or 0.
std::size_t utf8_length(const std::string& text, std::size_t at) {
    const unsigned char first = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (first >= 0xc2 && first <= 0xdf) {
        length = 2;
    } else if (first >= 0xe0 && first <= 0xef) {
        length = 3;
    } else if (first >= 0xf0 && first <= 0xf4) {
        length = 4;
    }
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) return 0;
    }
    return length;
}

// Control bytes and what is no UTF-8 written as \xHH, so that the log stays text.
std::string escaped(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = byte >= 0x80 ? utf8_length(text, at) : 1;
        if ((byte >= 0x20 && byte != 0x7f) || byte == '\t') {
            if (length > 0) {
                out.append(text, at, length);
                at += length;
                continue;
            }
        }
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02x", byte);
        out += code;
        ++at;
    }
    return out;
}

}  // namespace

LogBuffer::LogBuffer(std::streambuf* target) : target(target) {}

void LogBuffer::switch_stream(std::streambuf* new_target) {
    target = new_target;
}

void LogBuffer::begin_line() {
    if (in_line) end_line();
    in_line = true;
}

void LogBuffer::pass_on_first(const std::string& text) {
    unsent.insert(0, text);
    pass_on();
}

void LogBuffer::report_left_out() {
    const std::string report = limit.report();
    if (report.empty()) return;
    unsent += report;
    pass_on();
}

int LogBuffer::overflow(int c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::eof();
    const char byte = traits_type::to_char_type(c);
    take(&byte, 1);
    return c;
}

std::streamsize LogBuffer::xsputn(const char* data, std::streamsize count) {
    if (count > 0) take(data, static_cast<std::size_t>(count));
    return count;
}

int LogBuffer::sync() {
    pass_on();
    return 0;
}

void LogBuffer::take(const char* data, std::size_t count) {
    while (count > 0 && in_line) {
        const char* feed = static_cast<const char*>(std::memchr(data, '\n', count));
        const std::size_t part = feed ? static_cast<std::size_t>(feed - data) : count;
        const std::size_t room = line.size() < max_line ? max_line - line.size() : 0;
        line.append(data, std::min(part, room));
        if (part > room) line_cut = true;
        if (!feed) return;
        end_line();
        data = feed + 1;
        count -= part + 1;
    }
    // Text outside a log line, the recording's, goes on as it comes.
    if (count == 0) return;
    unsent.append(data, count);
    pass_on();
}

void LogBuffer::end_line() {
    in_line = false;
    std::string whole = escaped(line) + (line_cut ? "..." : "");
    line.clear();
    line_cut = false;
    if (!limit.admits(whole)) return;
    unsent += whole + "\n";
    pass_on();
}

void LogBuffer::pass_on() {
    if (target == nullptr) unsent.clear();
    if (unsent.empty()) return;
    if (lost_bytes > 0) {
        unsent.insert(0, "WARN: " + std::to_string(lost_bytes) +
                             " bytes of the log could not be written and are lost\n");
    }
    errno = 0;
    const std::streamsize size = static_cast<std::streamsize>(unsent.size());
    if (target->sputn(unsent.data(), size) == size) {
        unsent.clear();
        lost_bytes = 0;
        return;
    }
    const int error = errno;
    if (lost_bytes > 0) unsent.erase(0, unsent.find('\n') + 1);
    if (unsent.size() > max_unsent) {
        // The oldest whole lines go, so that what is kept starts a line.
        std::size_t cut = unsent.find('\n', unsent.size() - max_unsent);
        cut = cut == std::string::npos ? unsent.size() : cut + 1;
        lost_bytes += static_cast<long long>(cut);
        unsent.erase(0, cut);
    }
    if (failure_told || !on_failure) return;
    failure_told = true;
    on_failure(error);
}

Logger::Logger()
    : std::ostream(nullptr),
      memory_buffer(std::ios::in | std::ios::out),
      buffer(memory_buffer.rdbuf()) {
    rdbuf(&buffer);
    buffer.on_failure = [this](int error) {
        const std::string text = "Can't write to log file '" + path + "'" +
                                 (error != 0 ? std::string(": ") + strerror(error) : "") +
                                 ". What is not written is kept, and written once there is room.";
        Message(ICON_WARNING, failure_title, text.c_str(), failure_box_ms);
    };
}

Logger::~Logger() {
    report_left_out();
}

int Logger::descriptor() const {
    return file_buffer ? file_buffer->descriptor() : -1;
}

std::ostream& Logger::info() {
    buffer.begin_line();
    return *this << "INFO: ";
}

std::ostream& Logger::warn() {
    buffer.begin_line();
    return *this << "WARN: ";
}

std::ostream& Logger::error() {
    buffer.begin_line();
    return *this << "ERROR: ";
}

void Logger::report_left_out() {
    buffer.report_left_out();
}

bool Logger::set_file(const std::string& new_path) {
    if (new_path.empty() || new_path.back() == '/') return false;
    if (Utils::prepare_file_creation(new_path).empty()) return false;
    const int fd = open_private_file(new_path, true);
    if (fd < 0) return false;
    const bool first = !file_buffer;
    file_buffer = std::make_unique<Descriptor_Buffer>(fd);
    path = new_path;
    buffer.switch_stream(file_buffer.get());
    if (first) buffer.pass_on_first(memory_buffer.str());
    return true;
}

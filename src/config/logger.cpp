#include "config/logger.h"

#include <unistd.h>

#include "config/private_file.h"
#include "config/utils.h"

LogBuffer::LogBuffer(std::streambuf* target) : target(target) {}

void LogBuffer::switch_stream(std::streambuf* new_target) {
    target = new_target;
}

int LogBuffer::overflow(int c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::eof();
    if (target == nullptr) return c;
    const int_type put = target->sputc(traits_type::to_char_type(c));
    target->pubsync();
    if (traits_type::eq_int_type(put, traits_type::eof())) return traits_type::eof();
    return c;
}

Logger::Logger()
    : std::ostream(nullptr),
      memory_buffer(std::ios::in | std::ios::out),
      buffer(memory_buffer.rdbuf()) {
    rdbuf(&buffer);
}

Logger::~Logger() {
    if (file_stream) file_stream->close();
}

std::ostream& Logger::info() {
    return *this << "INFO: ";
}

std::ostream& Logger::warn() {
    return *this << "WARN: ";
}

std::ostream& Logger::error() {
    return *this << "ERROR: ";
}

bool Logger::set_file(const std::string& path) {
    if (path.empty() || path.back() == '/') return false;
    if (Utils::prepare_file_creation(path).empty()) return false;
    const int private_file = open_private_file(path);
    if (private_file < 0) return false;
    close(private_file);

    auto new_stream = std::make_unique<std::ofstream>();
    // The file buffer accepts the request to work unbuffered only before it opens.
    new_stream->rdbuf()->pubsetbuf(nullptr, 0);
    new_stream->open(path, std::ios::out | std::ios::trunc);
    if (!new_stream->is_open()) return false;

    if (file_stream) {
        file_stream->close();
    } else {
        *new_stream << memory_buffer.str();
        new_stream->flush();
    }
    file_stream = std::move(new_stream);
    buffer.switch_stream(file_stream->rdbuf());
    return true;
}

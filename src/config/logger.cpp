/*
 * Sends log text through a small forwarding buffer whose target is memory at first and a
 * descriptor after set_file, so the stream itself stays the same for its users. A failed set_file
 * leaves the current target in place.
 */
#include "config/logger.h"

#include "config/descriptor_buffer.h"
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
    // The base class is built before the buffer member, so it starts without one and gets it here,
    // which also clears its error state.
    rdbuf(&buffer);
}

Logger::~Logger() = default;

int Logger::descriptor() const {
    return file_buffer ? file_buffer->descriptor() : -1;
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
    const int fd = open_private_file(path, true);
    if (fd < 0) return false;
    auto new_stream = std::make_unique<Descriptor_Buffer>(fd);
    // Only the first file gets the held text; a later one starts with what is logged after it.
    if (!file_buffer) {
        const std::string held = memory_buffer.str();
        new_stream->sputn(held.data(), static_cast<std::streamsize>(held.size()));
    }
    file_buffer = std::move(new_stream);
    // The assignment above has destroyed any former file target, so nothing may be logged before
    // this switch.
    buffer.switch_stream(file_buffer.get());
    return true;
}

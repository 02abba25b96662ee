#include "config/logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/utils.h"

namespace {

// The log holds the session's commands and output, so only its owner may read
// it; an existing file is narrowed as well, whatever the creation mask.
bool create_private_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) fchmod(fd, 0600);
    close(fd);
    return true;
}

}  // namespace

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
    if (!create_private_file(path)) return false;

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

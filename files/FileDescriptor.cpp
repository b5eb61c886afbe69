#include "files/FileDescriptor.h"

#include "files/FileErrors.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

[[noreturn]] void ThrowWriteError(int error = errno) {
    throw EFileWriteError(SystemReason(error));
}

} // namespace

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd >= 0) {
        ::close(fd);
    }
}

struct stat FileDescriptor::Status() const {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ThrowWriteError();
    }
    return status;
}

void FileDescriptor::Write(std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            ThrowWriteError(written == 0 ? EIO : errno); // a write of nothing is no progress
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

void FileDescriptor::WriteAt(std::string_view content, off_t position) {
    while (!content.empty()) {
        const ssize_t written = ::pwrite(fd, content.data(), content.size(), position);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            ThrowWriteError(written == 0 ? EIO : errno); // a write of nothing is no progress
        }
        content.remove_prefix(static_cast<std::size_t>(written));
        position += written;
    }
}

void FileDescriptor::CopyFrom(const FileDescriptor& source) {
    char buffer[64 * 1024];
    for (off_t position = 0;;) {
        const ssize_t read = ::pread(source.fd, buffer, sizeof buffer, position);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            ThrowWriteError();
        }
        if (read == 0) {
            return;
        }
        WriteAt(std::string_view(buffer, static_cast<std::size_t>(read)), position);
        position += read;
    }
}

void FileDescriptor::Truncate(off_t size) {
    if (::ftruncate(fd, size) != 0) {
        ThrowWriteError();
    }
}

void FileDescriptor::Sync() {
    if (::fsync(fd) != 0) {
        ThrowWriteError();
    }
}

void FileDescriptor::Close() {
    const int closing = std::exchange(fd, -1);
    if (::close(closing) != 0 && errno != EINTR) {
        ThrowWriteError();
    }
}

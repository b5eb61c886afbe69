#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

// An open file of the system, closed with the object. Every operation that fails raises
// EFileWriteError with the system's reason ("No space left on device", files/FileErrors.h); a
// short write goes on from where it stopped, so a full disk first takes what fits and only the
// next write fails.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    bool IsOpen() const { return fd >= 0; }
    int Get() const { return fd; }

    struct stat Status() const;
    // Writes at the file's current position: the one way for a device that cannot seek.
    void Write(std::string_view content);
    // Writes from the position given, whatever the current one is.
    void WriteAt(std::string_view content, off_t position);
    // The whole content of `source`, read from its start, written over this file's first bytes.
    void CopyFrom(const FileDescriptor& source);
    void Truncate(off_t size);
    void Sync();
    // Closes it and reports what the close reports (a network file system may report a failed
    // write only here).
    void Close();

private:
    int fd = -1;
};

// The system's words for an errno value, in the process's locale: EACCES -> "Permission denied".
std::string SystemReason(int error);

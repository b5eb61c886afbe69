#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

// While it lives, no file of the process may grow beyond the given size: a write past it fails
// with EFBIG, as on a medium that is full, and the signal the kernel sends with it is ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previousLimit{};
    struct sigaction previousAction {};
};

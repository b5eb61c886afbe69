#pragma once

// A file mapped read-only where it lies, so that reading it costs no copy and no fresh memory,
// guarded against the file shrinking under the mapping (another program truncating it): a page
// past the file's new end then reads as zeros, instead of the system ending the program with a
// bus error, and Shrank() says so. The guard is a SIGBUS handler installed with the first
// mapping; a bus error anywhere else goes to the handler that was there before.
//
//   a 4 MB file mapped                      -> View() its 4 MB, Shrank() false
//   truncated to 0 while mapped, then read  -> zeros, Shrank() true

#include <cstddef>
#include <string_view>

class FileMapping {
public:
    // Maps `size` bytes of the open file; Mapped() is false when the system cannot map it.
    FileMapping(int descriptor, std::size_t size);
    ~FileMapping();
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    bool Mapped() const { return begin != nullptr; }
    std::string_view View() const { return {begin, size}; }
    // Whether a read reached past the end of the file as it was then.
    bool Shrank() const;

private:
    const char* begin = nullptr;
    std::size_t size = 0;
    std::size_t length = 0; // the mapped bytes: size rounded up to pages
    std::size_t slot = 0;   // its place among the guarded mappings
};

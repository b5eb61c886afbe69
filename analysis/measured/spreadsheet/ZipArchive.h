#pragma once

// A zip archive (the container of .xlsx and .ods) read from memory with libzip, one entry at a
// time and in pieces, with a bound on what an entry may inflate to: an archive that libzip finds
// inconsistent, an entry whose declared size is above the bound, and one whose data inflates past
// its declared size or fails its CRC are refused with one message each (EWorkbookError), so a
// damaged archive or a zip bomb costs bounded memory and time.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct zip;

class ZipArchive {
public:
    // The bytes must outlive the archive.
    explicit ZipArchive(std::string_view bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Has(const std::string& name) const;

    // The entry's data in pieces of at most 64 KiB, in order; at most `largest` bytes in all.
    void ReadPieces(const std::string& name, std::size_t largest,
                    const std::function<void(std::string_view)>& piece) const;

    // The whole entry, at most `largest` bytes.
    std::string Read(const std::string& name, std::size_t largest) const;

private:
    struct Closer {
        void operator()(zip* archive) const;
    };
    std::unique_ptr<zip, Closer> archive;
};

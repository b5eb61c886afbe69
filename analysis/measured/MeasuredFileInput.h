#pragma once

// The bytes of a measured file, with one clear message for what cannot be read: a missing file,
// a folder, a device or pipe, a file too large to be a C–V measurement, a read error, a file that
// shrank while it was read. A file is read to its end, whatever size it states: /proc/self/status
// says 0 bytes and holds its lines.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Room for a logger's 10⁷ rows (0.4 GB in two columns, 2 GB in ten), read in little more memory
// than the file; a larger file is no C–V measurement.
inline constexpr std::uintmax_t kLargestMeasuredFile = 2048u * 1024u * 1024u;

// The bytes go to `use` where they lie: a file of a megabyte or more is mapped (FileMapping.h),
// a smaller one, or one the system cannot map, is read. They are valid only while `use` runs.
// Raises EMeasuredDataError, whose message names the file as given; when the file shrank while
// `use` read it, that is the error, whatever `use` made of it or raised.
void ReadMeasuredFile(const std::filesystem::path& path,
                      const std::function<void(std::string_view bytes)>& use);

// A copy of the bytes, for a caller that keeps them (the import dialog reads them again under
// another format). Raises as ReadMeasuredFile.
std::string ReadMeasuredFileBytes(const std::filesystem::path& path);

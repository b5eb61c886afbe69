#pragma once

// The bytes of a measured file, with one clear message for what cannot be read: a missing file,
// a folder, a device or pipe, a file too large to be a C–V measurement, a read error. A file is
// read to its end, whatever size it states: /proc/self/status says 0 bytes and holds its lines.

#include <cstdint>
#include <filesystem>
#include <string>

// Larger than any C–V sweep an instrument writes (a million rows of ten columns is ~200 MB).
inline constexpr std::uintmax_t kLargestMeasuredFile = 256u * 1024u * 1024u;

// Raises EMeasuredDataError; the message names the file as given.
std::string ReadMeasuredFileBytes(const std::filesystem::path& path);

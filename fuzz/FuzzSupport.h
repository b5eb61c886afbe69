#pragma once

// Shared pieces of the fuzz targets: how input bytes choose the number settings and a double,
// and how a target reports a mismatch (an abort, which libFuzzer records as a crash with its
// reproducer).

#include "platform/NumberSettings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The separator pairs the window may meet: the C locale, a comma locale, Arabic (two-byte UTF-8
// separators) and a comma with a narrow no-break space for thousands.
NumberSettings SettingsFromSelector(std::uint8_t selector);

// The decimal separator a readable seed names by its first byte: "." and "," stand for
// themselves, any other even byte ("B") for the Arabic pair, any odd one ("A") for the last.
NumberSettings SettingsFromSeedByte(std::uint8_t first);

// The double whose bit pattern is the first eight bytes (little-endian); zero-padded when short.
double DoubleFromBytes(const std::uint8_t* data, std::size_t size);

[[noreturn]] void Mismatch(std::string_view what, std::string_view input, std::string_view got,
                           std::string_view expected);

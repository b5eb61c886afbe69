#include "fuzz/FuzzSupport.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

NumberSettings SettingsFromSelector(std::uint8_t selector) {
    switch (selector % 4) {
    case 0:
        return {".", ","};
    case 1:
        return {",", "."};
    case 2:
        return {"\u066B", "\u066C"};
    default:
        return {",", "\u202F"};
    }
}

NumberSettings SettingsFromSeedByte(std::uint8_t first) {
    if (first == '.') {
        return SettingsFromSelector(0);
    }
    if (first == ',') {
        return SettingsFromSelector(1);
    }
    return SettingsFromSelector(first % 2 == 0 ? 2 : 3);
}

double DoubleFromBytes(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    for (std::size_t index = 0; index < size && index < sizeof bits; ++index) {
        bits |= static_cast<std::uint64_t>(data[index]) << (8 * index);
    }
    return std::bit_cast<double>(bits);
}

namespace {

void PrintEscaped(const char* label, std::string_view text) {
    std::fprintf(stderr, "%s: \"", label);
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            std::fputc(byte, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", byte);
        }
    }
    std::fputs("\"\n", stderr);
}

} // namespace

void Mismatch(std::string_view what, std::string_view input, std::string_view got,
              std::string_view expected) {
    std::fprintf(stderr, "MISMATCH: %.*s\n", static_cast<int>(what.size()), what.data());
    PrintEscaped("input", input);
    PrintEscaped("got", got);
    PrintEscaped("expected", expected);
    std::abort();
}

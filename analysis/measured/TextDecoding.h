#pragma once

// The character set of a measured file, found from its bytes, and its text as UTF-8.
//
//   "\xEF\xBB\xBFV,C"           -> UTF-8 (the byte order mark dropped)
//   "\xFF\xFEV\0,\0C\0"         -> UTF-16 little-endian, "V,C"
//   "\xFE\xFF\0V\0,\0C"         -> UTF-16 big-endian, "V,C"
//   "\x93\x64\x88\xB3"          -> Shift_JIS (CP932, as Windows writes it), "電圧"
//   "C (\xB5F)"                 -> Latin-1, "C (µF)" (no double-byte character, so not CP932)
//   bytes neither UTF-8 nor CP932 -> Latin-1, each byte its own character
// Raises EMeasuredDataError for a NUL byte, a text that is mostly control characters (both mean
// a binary file), and UTF-16 that does not decode.

#include <string>
#include <string_view>

enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, ShiftJis, Latin1 };

struct DecodedText {
    TextEncoding encoding = TextEncoding::Utf8;
    std::string_view text; // UTF-8: a view of the bytes, or of the converted text
};

// A UTF-8 file is read where it lies, without a copy: the text is a view of the bytes (after a
// byte order mark). Any other character set is converted into `converted`, which the text then
// views; either must outlive the text.
DecodedText DecodeMeasuredText(std::string_view bytes, std::string& converted);

// The length of the UTF-8 sequence that starts at text[index] (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when the bytes there are not one:
//   ("a", 0) -> 1    ("電", 0) -> 3    ("\xFF", 0) -> 0    ("\xC0\x80", 0) -> 0 (overlong)
std::size_t Utf8SequenceLength(std::string_view text, std::size_t index);

// "UTF-8", "UTF-16 LE", "UTF-16 BE", "Shift_JIS", "Latin-1"
std::string EncodingName(TextEncoding encoding);

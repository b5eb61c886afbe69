#include "calculation/analysis/TextDecoding.h"

#include "calculation/analysis/AnalysisErrors.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <optional>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";
// A text file may hold a stray control character; a binary one is full of them.
constexpr std::size_t kControlBytesOfBinary = 8;
constexpr std::size_t kBytesPerControlByteOfBinary = 100;

bool IsUtf8(std::string_view text) {
    for (std::size_t index = 0; index < text.size();) {
        // Most bytes of a measured file are ASCII: passed over here without the call.
        if (static_cast<unsigned char>(text[index]) < 0x80) {
            ++index;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text, index);
        if (length == 0) {
            return false;
        }
        index += length;
    }
    return true;
}

struct IconvCloser {
    void operator()(iconv_t descriptor) const { iconv_close(descriptor); }
};

// The whole text converted strictly, or none at the first byte that does not convert.
std::optional<std::string> Converted(std::string_view bytes, const char* from) {
    iconv_t descriptor = iconv_open("UTF-8", from);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) {
        throw EMeasuredDataError(std::string("文字コード ") + from + " の変換が使えません");
    }
    const std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser> closer(descriptor);
    std::string output(bytes.size() * 2 + 16, '\0');
    // iconv's interface takes non-const input pointers; it does not write through them.
    char* input = const_cast<char*>(bytes.data());
    std::size_t inputLeft = bytes.size();
    std::size_t written = 0;
    while (inputLeft > 0) {
        char* out = output.data() + written;
        std::size_t outputLeft = output.size() - written;
        const std::size_t result = iconv(descriptor, &input, &inputLeft, &out, &outputLeft);
        written = output.size() - outputLeft;
        if (result != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno != E2BIG) {
            return std::nullopt; // EILSEQ or EINVAL: an invalid or cut-off sequence
        }
        output.resize(output.size() * 2);
    }
    output.resize(written);
    return output;
}

std::string FromLatin1(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char character : bytes) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x80) {
            text += character;
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// CP932 reads every byte A1–DF alone as a half-width katakana, so a Western single-byte file
// ("C (\xB5F)", "Area (cm\xB2)", "T (\xB0C)") converts without error. Japanese lab software
// writes its texts in double-byte characters; a file without one is Latin-1.
bool HasDoubleByteCharacter(std::string_view bytes) {
    for (const char character : bytes) {
        const auto byte = static_cast<unsigned char>(character);
        if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
            return true;
        }
    }
    return false;
}

bool IsBinaryControl(unsigned char byte) {
    // Tab, line ends, form feed and the DOS end-of-file mark appear in text files.
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' &&
            byte != 0x1A) ||
           byte == 0x7F;
}

void CheckNotBinary(std::string_view text) {
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) {
        throw EMeasuredDataError("テキストの測定データではありません (" + std::to_string(nul + 1) +
                                 " バイト目に NUL があります。バイナリファイルのようです)");
    }
    std::size_t controls = 0;
    for (const char character : text) {
        controls += IsBinaryControl(static_cast<unsigned char>(character)) ? 1 : 0;
    }
    if (controls >= kControlBytesOfBinary &&
        controls * kBytesPerControlByteOfBinary >= text.size()) {
        throw EMeasuredDataError("テキストの測定データではありません (制御文字が " +
                                 std::to_string(controls) +
                                 " 個あります。バイナリファイルのようです)");
    }
}

DecodedText FromUtf16(std::string_view bytes, TextEncoding encoding) {
    const char* name = encoding == TextEncoding::Utf16LittleEndian ? "UTF-16LE" : "UTF-16BE";
    std::optional<std::string> text = Converted(bytes, name);
    if (!text) {
        throw EMeasuredDataError("UTF-16 のテキストとして読めません (途中に不正な文字があります)");
    }
    CheckNotBinary(*text);
    return {encoding, std::move(*text)};
}

} // namespace

DecodedText DecodeMeasuredText(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LittleMark)) {
        return FromUtf16(bytes.substr(kUtf16LittleMark.size()), TextEncoding::Utf16LittleEndian);
    }
    if (bytes.starts_with(kUtf16BigMark)) {
        return FromUtf16(bytes.substr(kUtf16BigMark.size()), TextEncoding::Utf16BigEndian);
    }
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.remove_prefix(kUtf8Mark.size());
    }
    CheckNotBinary(bytes);
    if (IsUtf8(bytes)) {
        return {TextEncoding::Utf8, std::string(bytes)};
    }
    if (HasDoubleByteCharacter(bytes)) {
        if (std::optional<std::string> text = Converted(bytes, "CP932")) {
            return {TextEncoding::ShiftJis, std::move(*text)};
        }
    }
    return {TextEncoding::Latin1, FromLatin1(bytes)};
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t index) {
    static constexpr unsigned kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text[index]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length <= 1 || index + length > text.size()) {
        return length == 1 ? 1 : 0;
    }
    unsigned code = lead & (0x7F >> length);
    for (std::size_t next = 1; next < length; ++next) {
        const auto byte = static_cast<unsigned char>(text[index + next]);
        if ((byte & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte & 0x3F);
    }
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

std::string EncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf16LittleEndian:
        return "UTF-16 LE";
    case TextEncoding::Utf16BigEndian:
        return "UTF-16 BE";
    case TextEncoding::ShiftJis:
        return "Shift_JIS";
    case TextEncoding::Latin1:
        return "Latin-1";
    }
    return "UTF-8";
}

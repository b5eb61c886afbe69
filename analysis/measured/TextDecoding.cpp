#include "analysis/measured/TextDecoding.h"

#include "analysis/measured/ByteBlock.h"
#include "analysis/measured/MeasuredDataError.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";
// A text file may hold a stray control character; a binary one is full of them.
constexpr std::size_t kControlBytesOfBinary = 8;
constexpr std::size_t kBytesPerControlByteOfBinary = 100;

// Most bytes of a measured file are ASCII: passed over eight at a time.
bool IsAsciiWord(std::string_view text, std::size_t index) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + index, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t index = 0; index < text.size();) {
        if (text.size() - index >= sizeof(std::uint64_t) && IsAsciiWord(text, index)) {
            index += sizeof(std::uint64_t);
            continue;
        }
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

// Tab, line ends, form feed and the DOS end-of-file mark appear in text files.
bool IsBinaryControl(unsigned char byte) {
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' &&
            byte != 0x1A) ||
           byte == 0x7F;
}

// The survey runs over every byte of a file, so sixteen at a time: each lane of the mask is 0xFF
// where IsBinaryControl holds.
ByteBlock BinaryControlMask(ByteBlock bytes) {
    const auto allowed =
        (bytes == '\t') | (bytes == '\n') | (bytes == '\r') | (bytes == '\f') | (bytes == 0x1A);
    return reinterpret_cast<ByteBlock>(((bytes < 0x20) & ~allowed) | (bytes == 0x7F));
}

struct ByteSurvey {
    std::size_t binaryControls = 0; // NUL among them
    bool ascii = true;
};

ByteSurvey Survey(std::string_view text) {
    constexpr std::size_t kBlock = sizeof(ByteBlock);
    // A lane counts up to 255: the counts are added up before they could overflow.
    constexpr std::size_t kBlocksPerTally = 255;
    const std::size_t blocks = text.size() / kBlock;
    ByteSurvey survey;
    ByteBlock any{};
    for (std::size_t block = 0; block < blocks;) {
        const std::size_t tallyEnd = std::min(blocks, block + kBlocksPerTally);
        ByteBlock counts{};
        for (; block < tallyEnd; ++block) {
            ByteBlock bytes;
            std::memcpy(&bytes, text.data() + block * kBlock, kBlock);
            counts -= BinaryControlMask(bytes); // a set lane is 0xFF, that is −1
            any |= bytes;
        }
        for (std::size_t lane = 0; lane < kBlock; ++lane) {
            survey.binaryControls += counts[lane];
        }
    }
    unsigned char high = 0;
    for (std::size_t lane = 0; lane < kBlock; ++lane) {
        high |= any[lane];
    }
    for (std::size_t index = blocks * kBlock; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        survey.binaryControls += IsBinaryControl(byte) ? 1 : 0;
        high |= byte;
    }
    survey.ascii = high < 0x80;
    return survey;
}

// Raises the errors of a binary file; returns whether the text is all ASCII.
bool CheckNotBinary(std::string_view text) {
    const ByteSurvey survey = Survey(text);
    const std::size_t nul = survey.binaryControls > 0 ? text.find('\0') : text.npos;
    if (nul != text.npos) {
        throw EMeasuredDataError("テキストの測定データではありません (" + std::to_string(nul + 1) +
                                 " バイト目に NUL があります。バイナリファイルのようです)");
    }
    if (survey.binaryControls >= kControlBytesOfBinary &&
        survey.binaryControls * kBytesPerControlByteOfBinary >= text.size()) {
        throw EMeasuredDataError("テキストの測定データではありません (制御文字が " +
                                 std::to_string(survey.binaryControls) +
                                 " 個あります。バイナリファイルのようです)");
    }
    return survey.ascii;
}

DecodedText FromUtf16(std::string_view bytes, TextEncoding encoding, std::string& converted) {
    const char* name = encoding == TextEncoding::Utf16LittleEndian ? "UTF-16LE" : "UTF-16BE";
    std::optional<std::string> text = Converted(bytes, name);
    if (!text) {
        throw EMeasuredDataError("UTF-16 のテキストとして読めません (途中に不正な文字があります)");
    }
    CheckNotBinary(*text);
    converted = std::move(*text);
    return {encoding, converted};
}

} // namespace

DecodedText DecodeMeasuredText(std::string_view bytes, std::string& converted) {
    if (bytes.starts_with(kUtf16LittleMark)) {
        return FromUtf16(bytes.substr(kUtf16LittleMark.size()), TextEncoding::Utf16LittleEndian,
                         converted);
    }
    if (bytes.starts_with(kUtf16BigMark)) {
        return FromUtf16(bytes.substr(kUtf16BigMark.size()), TextEncoding::Utf16BigEndian,
                         converted);
    }
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.remove_prefix(kUtf8Mark.size());
    }
    if (CheckNotBinary(bytes) || IsUtf8(bytes)) {
        return {TextEncoding::Utf8, bytes};
    }
    if (HasDoubleByteCharacter(bytes)) {
        if (std::optional<std::string> text = Converted(bytes, "CP932")) {
            converted = std::move(*text);
            return {TextEncoding::ShiftJis, converted};
        }
    }
    converted = FromLatin1(bytes);
    return {TextEncoding::Latin1, converted};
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

#include "analysis/measured/RowReader.h"

#include "analysis/measured/ByteBlock.h"
#include "analysis/measured/ColumnHeadings.h"
#include "analysis/measured/TextPieces.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool IsBlank(char character) {
    return character == ' ' || character == '\t';
}

// The characters of a number's text under either decimal mark.
constexpr std::array<bool, 256> kNumberCharacters = [] {
    std::array<bool, 256> characters{};
    for (const char character : std::string_view("0123456789+-.,eE")) {
        characters[static_cast<unsigned char>(character)] = true;
    }
    return characters;
}();

// Whatever std::from_chars takes is made of number characters, so where it stops the field must
// end; "inf" and "nan" are refused as not finite.
inline const char* ReadPointNumber(const char* first, const char* last, double& value) {
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc{} && std::isfinite(value) ? end : nullptr;
}

// std::from_chars reads "." only: the number characters are copied with "." for the mark.
const char* ReadCopiedCommaNumber(const char* first, const char* last, char separator,
                                  std::string& copy, double& value) {
    const char* end = first;
    while (end != last && kNumberCharacters[static_cast<unsigned char>(*end)] &&
           *end != separator) {
        ++end;
    }
    copy.assign(first, end);
    for (char& character : copy) {
        if (character == '.') {
            return nullptr; // "1.5" is no number where the mark is ","
        }
        if (character == ',') {
            character = '.';
        }
    }
    const char* const copyEnd = copy.data() + copy.size();
    return ReadPointNumber(copy.data(), copyEnd, value) == copyEnd ? end : nullptr;
}

// The same, sixteen bytes at a time: the next 32 bytes, more than the 24 characters of a double
// written in full, are copied whole with "." for "," and "x", which ends a number, for ".";
// std::from_chars then stops where the number does. A number that could run past them, one near
// the text's end, or "," as the separator take the copy above.
const char* ReadCommaNumber(const char* first, const char* last, char separator, std::string& copy,
                            double& value) {
    constexpr std::size_t kWindow = 32;
    if (separator == ',' || static_cast<std::size_t>(last - first) < kWindow) {
        return ReadCopiedCommaNumber(first, last, separator, copy, value);
    }
    std::array<ByteBlock, kWindow / sizeof(ByteBlock)> window;
    std::memcpy(window.data(), first, kWindow);
    for (ByteBlock& block : window) {
        const auto comma = reinterpret_cast<ByteBlock>(block == ',');
        const auto point = reinterpret_cast<ByteBlock>(block == '.');
        block ^= (comma & (',' ^ '.')) | (point & ('.' ^ 'x'));
    }
    const auto* const text = reinterpret_cast<const char*>(window.data());
    const char* const read = ReadPointNumber(text, text + kWindow, value);
    if (read == nullptr) {
        return nullptr;
    }
    // Where the number characters go on to the end of the window, the number may too ("1,5e" of
    // "1,5e-3"): it is read whole from a copy.
    const char* runEnd = read;
    while (runEnd != text + kWindow && kNumberCharacters[static_cast<unsigned char>(*runEnd)]) {
        ++runEnd;
    }
    if (runEnd == text + kWindow) {
        return ReadCopiedCommaNumber(first, last, separator, copy, value);
    }
    return first + (read - text);
}

// Room for the rows to come, judged by the length of the lines that start them: twice what they
// foretell, since more room costs only address space until it is written, and too little a copy
// of every row read so far.
std::size_t ExpectedRows(std::string_view rest) {
    constexpr std::size_t kSampleLines = 64;
    constexpr std::size_t kShortestRow = 4; // "1,2" and its line end
    std::size_t sampled = 0;
    std::size_t lines = 0;
    while (lines < kSampleLines && sampled < rest.size()) {
        const std::size_t end = rest.find_first_of("\r\n", sampled);
        sampled = end == rest.npos ? rest.size() : end + 1;
        ++lines;
    }
    return std::min(2 * rest.size() / sampled * lines, rest.size() / kShortestRow) + 1;
}

} // namespace

const char* ReadNumberAt(const char* first, const char* last, char decimalMark, char separator,
                         std::string& copy, double& value) {
    return decimalMark == '.' ? ReadPointNumber(first, last, value)
                              : ReadCommaNumber(first, last, separator, copy, value);
}

RowReader::RowReader(std::string_view text, const TableFormat& format)
    : textBegin(text.data()), textEnd(text.data() + text.size()), fieldSeparator(format.separator),
      separatorCharacter(SeparatorCharacter(format.separator)), decimalMark(format.decimalMark) {
    characterClasses['\n'] = characterClasses['\r'] = kLineEnd;
    if (fieldSeparator == FieldSeparator::WhiteSpace) {
        characterClasses[' '] = characterClasses['\t'] = kSeparator;
    } else {
        characterClasses[' '] = characterClasses['\t'] =
            kFieldBlank; // blanks around a field are trimmed
        characterClasses[static_cast<unsigned char>(separatorCharacter)] = kSeparator;
    }
}

ReadLine RowReader::Read(std::size_t start, int& number, TableRows& into) {
    std::vector<double>& numbers = *into.numbers;
    while (true) {
        ++number;
        const char* position = textBegin + start;
        while (position != textEnd && IsBlank(*position)) {
            ++position;
        }
        if (ClassAt(position) == kLineEnd) {
            return {LineKind::Skipped, {}, NextLine(position)};
        }
        const std::size_t first = numbers.size();
        const char* const rowEnd = *position == '#' ? nullptr : RowEnd(position, numbers);
        const std::size_t count = numbers.size() - first;
        if (rowEnd == nullptr || count < 2) {
            numbers.resize(first);
            return NoRow(position);
        }
        const std::size_t next = NextLine(rowEnd);
        if (into.rows.empty()) {
            const std::size_t rows = ExpectedRows(std::string_view(
                textBegin + start, static_cast<std::size_t>(textEnd - textBegin) - start));
            numbers.reserve(rows * count);
        }
        into.rows.Append(number, first, count);
        into.mostNumbers = std::max(into.mostNumbers, count);
        if (textBegin + next == textEnd) {
            return {LineKind::Row, {}, next};
        }
        start = next;
    }
}

// A line that is no row, from its first character that is no blank.
ReadLine RowReader::NoRow(const char* position) const {
    const char* const lineEnd = LineEnd(position);
    const char* trimmedEnd = lineEnd;
    while (IsBlank(trimmedEnd[-1])) {
        --trimmedEnd; // stops at the line's first character, which is no blank
    }
    return {*position == '#' ? LineKind::Skipped : LineKind::Other,
            {position, static_cast<std::size_t>(trimmedEnd - position)},
            NextLine(lineEnd)};
}

// Eight bytes at a time: a pair that does not fit a file finds no row in any of its lines.
const char* RowReader::LineEnd(const char* position) const {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    const auto holdsZeroByte = [](std::uint64_t word) {
        return ((word - kOnes) & ~word & kHighBits) != 0;
    };
    while (textEnd - position >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, position, sizeof word);
        if (holdsZeroByte(word ^ (kOnes * '\n')) || holdsZeroByte(word ^ (kOnes * '\r'))) {
            break;
        }
        position += sizeof word;
    }
    while (ClassAt(position) != kLineEnd) {
        ++position;
    }
    return position;
}

std::size_t RowReader::NextLine(const char* lineEnd) const {
    if (lineEnd == textEnd) {
        return static_cast<std::size_t>(textEnd - textBegin);
    }
    const bool crLf = *lineEnd == '\r' && lineEnd + 1 != textEnd && lineEnd[1] == '\n';
    return static_cast<std::size_t>(lineEnd - textBegin) + (crLf ? 2 : 1);
}

inline const char* RowReader::ReadNumber(const char* position, double& value) {
    return decimalMark == '.'
               ? ReadPointNumber(position, textEnd, value)
               : ReadCommaNumber(position, textEnd, separatorCharacter, numberCopy, value);
}

// The fields from `position` (a line's first character that is no blank) to the line end, where
// it returns; nullptr as soon as a field is no number.
const char* RowReader::RowEnd(const char* position, std::vector<double>& numbers) {
    while (true) {
        double value = 0.0;
        // Most fields are a bare number: read here, without a call of their own.
        position = *position == '"' || *position == '+' ? ReadMarkedNumber(position, value)
                                                        : ReadNumber(position, value);
        if (position == nullptr) {
            return nullptr;
        }
        position = Skip(position, kFieldBlank);
        const std::uint8_t after = ClassAt(position);
        if ((after & kFieldEnd) == 0) {
            return nullptr;
        }
        numbers.push_back(value);
        if (after == kLineEnd) {
            return position;
        }
        // Past the separator: the blanks between fields of white space, else one character.
        position = fieldSeparator == FieldSeparator::WhiteSpace ? Skip(position, kSeparator)
                                                                : Skip(position + 1, kFieldBlank);
        const std::uint8_t next = ClassAt(position);
        if (next == kLineEnd) {
            return position;
        }
        if (next == kSeparator) {
            // Empty fields are dropped at the end of a line, and make it no row anywhere else.
            position = Skip(position, kSeparator | kFieldBlank);
            return ClassAt(position) == kLineEnd ? position : nullptr;
        }
    }
}

// A number in double quotes or after a "+", as ReadTableNumber takes them: "\" 1.5 \"", "+2",
// "\"+3\"", never "+-4".
const char* RowReader::ReadMarkedNumber(const char* position, double& value) {
    const bool quoted = *position == '"';
    if (quoted) {
        position = Skip(position + 1, kFieldBlank);
    }
    if (position != textEnd && *position == '+') {
        ++position;
        if (position != textEnd && *position == '-') {
            return nullptr;
        }
    }
    position = ReadNumber(position, value);
    if (position == nullptr || !quoted) {
        return position;
    }
    position = Skip(position, kFieldBlank);
    return position != textEnd && *position == '"' ? position + 1 : nullptr;
}

MixedFields RowReader::ReadMixed(std::string_view line, std::vector<double>& numbers) {
    constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
    MixedFields held;
    bool previousIsNumber = false;
    for (std::string_view field : SplitFields(line, fieldSeparator)) {
        if (fieldSeparator == FieldSeparator::WhiteSpace && previousIsNumber) {
            if (const std::optional<int> exponent = HertzExponent(field)) {
                numbers.back() = TimesPowerOfTen(numbers.back(), *exponent);
                previousIsNumber = false;
                continue;
            }
        }
        ++held.fields;
        std::optional<double> value = ReadTableNumber(field, decimalMark);
        if (!value && field.size() >= 2 && field.front() == '"' && field.back() == '"') {
            field = TrimBlanks(field.substr(1, field.size() - 2));
        }
        if (!value && !field.empty()) {
            double number = 0.0;
            const char* const end = field.data() + field.size();
            const char* const read =
                ReadNumberAt(field.data(), end, decimalMark, '\0', numberCopy, number);
            const std::optional<int> exponent =
                read == nullptr ? std::nullopt : HertzExponent(std::string_view(read, end - read));
            if (exponent) {
                value = TimesPowerOfTen(number, *exponent);
            }
        }
        previousIsNumber = value.has_value();
        held.numbers += value ? 1 : 0;
        held.texts += !value && !field.empty() && field != "\"\"" ? 1 : 0;
        numbers.push_back(value ? *value : kMissing);
    }
    return held;
}

void RowReader::KeepMixed(int number, std::size_t first, const MixedFields& held, TableRows& into) {
    const std::size_t count = into.numbers->size() - first;
    into.rows.Append(number, first, count);
    into.mostNumbers = std::max(into.mostNumbers, count);
    into.textRows += held.texts > 0 ? 1 : 0;
}

std::optional<double> ReadTableNumber(std::string_view field, char decimalMark) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = TrimBlanks(field.substr(1, field.size() - 2));
    }
    if (field.starts_with('+')) {
        field.remove_prefix(1);
        if (field.starts_with('-')) {
            return std::nullopt;
        }
    }
    std::string copy;
    double value = 0.0;
    const char* const end = field.data() + field.size();
    const char* const read = ReadNumberAt(field.data(), end, decimalMark, '\0', copy, value);
    if (read == nullptr || read != end) { // an empty field may have no data, nullptr too
        return std::nullopt;
    }
    return value;
}

#include "calculation/analysis/RowReader.h"

#include <charconv>
#include <cmath>

namespace {

bool IsLineEnd(char character) {
    return character == '\n' || character == '\r';
}

bool IsBlank(char character) {
    return character == ' ' || character == '\t';
}

// The characters of a number's text under either decimal mark.
bool IsNumberCharacter(char character) {
    return (character >= '0' && character <= '9') || character == '+' || character == '-' ||
           character == '.' || character == ',' || character == 'e' || character == 'E';
}

} // namespace

char SeparatorCharacter(FieldSeparator separator) {
    switch (separator) {
    case FieldSeparator::Tab:
        return '\t';
    case FieldSeparator::Semicolon:
        return ';';
    case FieldSeparator::Comma:
        return ',';
    case FieldSeparator::WhiteSpace:
        return ' ';
    }
    return ' ';
}

const char* ReadNumberAt(const char* first, const char* last, char decimalMark, char separator,
                         std::string& copy, double& value) {
    // Whatever std::from_chars takes is made of number characters, so where it stops the field
    // must end; "inf" and "nan" are refused as not finite.
    if (decimalMark == '.') {
        const auto [end, error] = std::from_chars(first, last, value);
        return error == std::errc{} && std::isfinite(value) ? end : nullptr;
    }
    // std::from_chars reads "." only: the number characters are copied with "." for the mark.
    const char* end = first;
    while (end != last && IsNumberCharacter(*end) && *end != separator) {
        ++end;
    }
    copy.assign(first, end);
    for (char& character : copy) {
        if (character == '.') {
            return nullptr; // "1.5" is no number where the mark is ","
        }
        if (character == decimalMark) {
            character = '.';
        }
    }
    const char* const copyEnd = copy.data() + copy.size();
    const auto [read, error] = std::from_chars(copy.data(), copyEnd, value);
    return error == std::errc{} && read == copyEnd && std::isfinite(value) ? end : nullptr;
}

RowReader::RowReader(std::string_view text, const TableFormat& format)
    : begin_(text.data()), end_(text.data() + text.size()), separator_(format.separator),
      separatorCharacter_(SeparatorCharacter(format.separator)), decimalMark_(format.decimalMark) {}

ReadLine RowReader::Read(std::size_t start) {
    const char* position = begin_ + start;
    while (position != end_ && IsBlank(*position)) {
        ++position;
    }
    const auto next = [this](const char* lineEnd) {
        if (lineEnd == end_) {
            return static_cast<std::size_t>(end_ - begin_);
        }
        const bool crLf = *lineEnd == '\r' && lineEnd + 1 != end_ && lineEnd[1] == '\n';
        return static_cast<std::size_t>(lineEnd - begin_) + (crLf ? 2 : 1);
    };
    if (position == end_ || IsLineEnd(*position)) {
        return {LineKind::Skipped, {}, next(position)};
    }
    if (*position != '#') {
        values_.clear();
        const char* const rowEnd = RowEnd(position);
        if (rowEnd != nullptr && values_.size() >= 2) {
            return {LineKind::Row, {}, next(rowEnd)};
        }
    }
    const char* const lineEnd = LineEnd(position);
    if (*position == '#') {
        return {LineKind::Skipped, {}, next(lineEnd)};
    }
    const char* textEnd = lineEnd;
    while (IsBlank(textEnd[-1])) {
        --textEnd; // stops at the line's first character, which is no blank
    }
    return {
        LineKind::Other, {position, static_cast<std::size_t>(textEnd - position)}, next(lineEnd)};
}

// The fields from `position` (a line's first character that is no blank) to the line end, where
// it returns; nullptr as soon as a field is no number.
const char* RowReader::RowEnd(const char* position) {
    while (true) {
        position = ReadField(position);
        if (position == nullptr || position == end_ || IsLineEnd(*position)) {
            return position;
        }
        if (separator_ == FieldSeparator::WhiteSpace) {
            while (position != end_ && IsBlank(*position)) {
                ++position;
            }
            if (position == end_ || IsLineEnd(*position)) {
                return position;
            }
            continue;
        }
        position = SkipFieldBlanks(position + 1);
        if (position == end_ || IsLineEnd(*position) || *position == separatorCharacter_) {
            // Empty fields are dropped at the end of a line, and make it no row anywhere else.
            for (; position != end_ && !IsLineEnd(*position); ++position) {
                if (!IsBlank(*position) && *position != separatorCharacter_) {
                    return nullptr;
                }
            }
            return position;
        }
    }
}

// The field at `position`, its leading blanks passed, into the values: the position after it and
// its trailing blanks, at a separator or the line end; nullptr when it is no number. As
// ReadTableNumber: double quotes around it, one "+" but never "+-".
const char* RowReader::ReadField(const char* position) {
    const bool quoted = *position == '"';
    if (quoted) {
        position = SkipFieldBlanks(position + 1);
    }
    if (position != end_ && *position == '+') {
        ++position;
        if (position != end_ && *position == '-') {
            return nullptr;
        }
    }
    double value = 0.0;
    position = ReadNumberAt(position, end_, decimalMark_, separatorCharacter_, copy_, value);
    if (position == nullptr) {
        return nullptr;
    }
    if (quoted) {
        position = SkipFieldBlanks(position);
        if (position == end_ || *position != '"') {
            return nullptr;
        }
        ++position;
    }
    position = SkipFieldBlanks(position);
    if (!EndsField(position)) {
        return nullptr;
    }
    values_.push_back(value);
    return position;
}

// Blanks inside a field's bounds: none where blanks separate, spaces where tabs do.
const char* RowReader::SkipFieldBlanks(const char* position) const {
    if (separator_ == FieldSeparator::WhiteSpace) {
        return position;
    }
    while (position != end_ &&
           (*position == ' ' || (*position == '\t' && separatorCharacter_ != '\t'))) {
        ++position;
    }
    return position;
}

bool RowReader::EndsField(const char* position) const {
    if (position == end_ || IsLineEnd(*position)) {
        return true;
    }
    return separator_ == FieldSeparator::WhiteSpace ? IsBlank(*position)
                                                    : *position == separatorCharacter_;
}

const char* RowReader::LineEnd(const char* position) const {
    while (position != end_ && !IsLineEnd(*position)) {
        ++position;
    }
    return position;
}

#pragma once

// The lines of a measured text read one by one where they lie, under one separator and decimal
// mark: a line is skipped (blank or a "#" comment), a row of numbers, or another line. The rules
// are those of ReadMeasuredTable; the fields of a row are read in place by std::from_chars, so a
// row costs no allocation and no second look at its characters.
//
//   "-1,2e-10\n" under "," and "."  -> row (−1, 2e-10), next line at 9
//   " \"0.5\" ; 3 ;;\r\n" under ";"   -> row (0.5, 3): quotes, blanks and empty last fields
//   "1,5\tx\n" under tab and ","    -> other line "1,5\tx"
//   "  # comment\n"                 -> skipped

#include "calculation/analysis/MeasuredTable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class LineKind { Skipped, Row, Other };

struct ReadLine {
    LineKind kind;
    std::string_view text; // an other line's text, trimmed of blanks; empty for the rest
    std::size_t next;      // where the next line starts, past CR LF, LF or CR
};

class RowReader {
public:
    RowReader(std::string_view text, const TableFormat& format);

    // The line that starts at `start`; a row's numbers are Values() until the next call.
    ReadLine Read(std::size_t start);
    std::span<const double> Values() const { return values_; }

private:
    const char* ReadField(const char* position);
    const char* ReadNumber(const char* position, double& value);
    const char* SkipFieldBlanks(const char* position) const;
    bool EndsField(const char* position) const;
    const char* RowEnd(const char* position);
    const char* LineEnd(const char* position) const;

    const char* begin_;
    const char* end_;
    FieldSeparator separator_;
    char separatorCharacter_;
    char decimalMark_;
    std::vector<double> values_;
    std::string copy_; // a field with a decimal comma, as std::from_chars reads it
};

// '\t', ';', ',' and ' ' for white space.
char SeparatorCharacter(FieldSeparator separator);

// A field's number under ReadTableNumber's rules, at the start of [first, last): the position
// just past it, or nullptr when none starts there. `separator` ends the number even where it
// could be a decimal comma.
const char* ReadNumberAt(const char* first, const char* last, char decimalMark, char separator,
                         std::string& copy, double& value);

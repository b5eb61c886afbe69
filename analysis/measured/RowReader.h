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

#include "analysis/measured/TableFormat.h"
#include "analysis/measured/TableRowList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class LineKind { Skipped, Row, Other };

struct ReadLine {
    LineKind kind;
    std::string_view text; // an other line's or a comment's text, trimmed of blanks; else empty
    std::size_t next;      // where the next line starts, past CR LF, LF or CR
};

// What a line read as a row with text in some fields holds.
struct MixedFields {
    std::size_t fields = 0;
    std::size_t numbers = 0;
    std::size_t texts = 0; // fields that are neither numbers nor empty
};

// The rows read from a text, as a table holds them: each row's values view `numbers`.
struct TableRows {
    std::shared_ptr<std::vector<double>> numbers = std::make_shared<std::vector<double>>();
    TableRowList rows{numbers.get()};
    std::size_t mostNumbers = 0; // the most that any row holds
    std::size_t textRows = 0;    // rows with text in some fields (not only empty ones)
};

class RowReader {
public:
    RowReader(std::string_view text, const TableFormat& format);

    // The line that starts at `start` and the lines after it, for as long as they are rows: each
    // row goes to `into`, and `number` counts every line read. Returns the first line that is no
    // row, or the last row when the text ends with it.
    ReadLine Read(std::size_t start, int& number, TableRows& into);

    // An other line read field by field: a field that is no number is a missing value (NaN), a
    // number followed by a frequency unit is read in Hz ("1 MHz" -> 1e6, under white space also
    // as two fields). The values are appended to `numbers`, for the caller to keep or drop.
    //   "06:59:32,-1.5,2e-10,1 MHz" under "," -> {NaN, −1.5, 2e-10, 1e6}: 4 fields, 3 numbers
    //   "-1\t\t2" under tab                   -> {−1, NaN, 2}: 3 fields, 2 numbers, no text
    MixedFields ReadMixed(std::string_view line, std::vector<double>& numbers);

    // Keeps the values that ReadMixed appended last, from `first`, as a row of `into`.
    static void KeepMixed(int number, std::size_t first, const MixedFields& held, TableRows& into);

private:
    // What a character is to the format; the classes are bits.
    static constexpr std::uint8_t kLineEnd = 1;
    static constexpr std::uint8_t kSeparator = 2;
    static constexpr std::uint8_t kFieldBlank = 4; // a blank trimmed from a field
    static constexpr std::uint8_t kFieldEnd = kLineEnd | kSeparator;

    ReadLine NoRow(const char* position) const;
    const char* LineEnd(const char* position) const;
    std::size_t NextLine(const char* lineEnd) const;
    const char* RowEnd(const char* position, std::vector<double>& numbers);
    const char* ReadNumber(const char* position, double& value);
    const char* ReadMarkedNumber(const char* position, double& value);

    // The end of the text ends a line too.
    std::uint8_t ClassAt(const char* position) const {
        return position == textEnd ? kLineEnd
                                   : characterClasses[static_cast<unsigned char>(*position)];
    }
    const char* Skip(const char* position, std::uint8_t classes) const {
        while ((ClassAt(position) & classes) != 0) {
            ++position;
        }
        return position;
    }

    const char* textBegin;
    const char* textEnd;
    FieldSeparator fieldSeparator;
    char separatorCharacter;
    char decimalMark;
    std::array<std::uint8_t, 256> characterClasses{};
    std::string numberCopy; // a long number with a decimal comma, as std::from_chars reads it
};

// The number reading of the rows, for one field: ("-1,5", ',') -> −1.5, ("\"2e-3\"", '.') ->
// 0.002, ("1.5", ',') -> none, ("inf", '.') -> none.
std::optional<double> ReadTableNumber(std::string_view field, char decimalMark);

// A field's number under ReadTableNumber's rules, at the start of [first, last): the position
// just past it, or nullptr when none starts there. `separator` ends the number even where it
// could be a decimal comma.
const char* ReadNumberAt(const char* first, const char* last, char decimalMark, char separator,
                         std::string& copy, double& value);

#pragma once

// How the fields of a measured table are written: the separator between them and the decimal
// mark of their numbers, decided once for a whole file (TableFormatChoice.h), and a row as it is
// read under them: its line number and its numbers. The table reader and the row reader both
// speak of these.
//
//   {Tab, '.'}        "-1.5\t2.5e-10"
//   {Semicolon, ','}  "-1,5;2,5e-10"
//   {WhiteSpace, '.'} "-1.5   2.5e-10"  (any run of blanks)

#include "analysis/measured/RowValues.h"

#include <string>
#include <string_view>
#include <vector>

enum class FieldSeparator { Tab, Semicolon, Comma, WhiteSpace };

struct TableFormat {
    FieldSeparator separator = FieldSeparator::Tab;
    char decimalMark = '.'; // '.' or ','

    bool operator==(const TableFormat&) const = default;
};

struct TableRow {
    int line;
    RowValues values;
};

// '\t', ';', ',' and ' ' for white space.
char SeparatorCharacter(FieldSeparator separator);

// "タブ", "セミコロン", "カンマ", "空白"
std::string SeparatorName(FieldSeparator separator);

// A line's fields under the format, trimmed of blanks, without the empty ones at the end.
std::vector<std::string_view> SplitFields(std::string_view line, FieldSeparator separator);

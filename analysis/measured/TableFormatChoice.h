#pragma once

// The choice of a measured text's field separator and decimal mark: the pair under which the
// most lines read as rows of numbers (RowReader; empty fields between count as missing numbers),
// then as rows with text in some fields, ties
// going in the order of kTableFormats. Before the first row, a line with text is a row only with
// as many fields as the last line above it without numbers (the header), so that metadata of
// several numbers stays metadata. The text is read
// under each pair the text can hold (a pair whose separator or decimal comma the text lacks
// cannot read a row), the likeliest first, so that the others fall behind early and are given
// up: a file is read about once.
//
//   "1\t2\n3\t4\n"          -> tab and "." ("1\t2" is tab, not white space)
//   "1,2\n3,4\n"            -> "," and "." ("1,2" is two fields, never 1.2)
//   "V;C\n-1,5;2,5e-10\n"   -> ";" and ","
//   "a\nb\n"                -> none

#include "analysis/measured/RowReader.h"
#include "analysis/measured/TableFormat.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

// The pairs a text is tried with, in the order that settles a tie.
inline constexpr std::array<TableFormat, 7> kTableFormats{{{FieldSeparator::Tab, '.'},
                                                           {FieldSeparator::Tab, ','},
                                                           {FieldSeparator::Semicolon, '.'},
                                                           {FieldSeparator::Semicolon, ','},
                                                           {FieldSeparator::Comma, '.'},
                                                           {FieldSeparator::WhiteSpace, '.'},
                                                           {FieldSeparator::WhiteSpace, ','}}};

// A line after the first row that is no row: a repeated header, a marker, metadata between
// blocks or a rejected line; a comment too.
struct OtherLine {
    int number;
    std::string_view text;
    std::size_t rowsBefore;
    bool comment = false;
};

// Where the lines of a table begin: after a header whose length the text declares (its last
// line, whose fields a row with text must have), else at the text's start.
struct TableStart {
    std::size_t position = 0;
    int lineNumber = 0; // the lines before
    std::optional<std::string_view> header;
};

// The start after line `declaredHeader` of the text, or its beginning without one.
TableStart TableStartAfter(std::string_view text, std::optional<int> declaredHeader);

// The text read under one pair.
struct TableReading {
    TableFormat format;
    std::size_t preambleEnd = 0; // where the line of the first row starts
    TableRows found;
    std::vector<OtherLine> others;
    std::size_t rowLines = 0; // the lines that are neither blank nor comments

    std::size_t NumberRows() const { return found.rows.size() - found.textRows; }
};

// The text read under the given pair, else under the pair chosen from it; none when it reads no
// row.
std::optional<TableReading> ReadUnderBestFormat(std::string_view text,
                                                std::optional<TableFormat> format,
                                                const TableStart& start = {});

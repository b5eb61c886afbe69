#pragma once

// Reads a measured C–V table from the bytes of a file or a pasted block: any of the character
// sets of DecodeMeasuredText, CR LF, LF or CR line ends, an optional block of metadata lines, an
// optional header naming the columns, then rows of numbers.
//
// The field separator (tab, ";", "," or white space) and the decimal mark ("." or ",") are
// decided once for the whole file: the pair under which the most lines read as rows wins, ties
// going in that order ("1\t2" is tab, not white space; "1,2" is two fields, never 1.2; the choice
// is made in TableFormatChoice.h). A row is a line of at least two fields that are all numbers;
// fields may stand in double quotes, and empty fields at the end (a trailing separator) are
// dropped. Numbers take an optional sign and exponent; infinity, not-a-number and values beyond
// the double range are no numbers.
//
// Before the first row: blank lines and "#" comments are skipped; the last line whose fields
// hold no number is the header (with the line above it when that is a second line of the same
// number of names, as "Voltage\tCapacitance" over "V\tF"); every other line is metadata,
// "key: value", "key = value", "key<TAB>value" or a key alone. After it, a line that repeats the
// header starts a new block; any other line that is no row is rejected, with its line number.
//
//   "Area (cm²): 0.57\n\nV\tC\tG\n-2.5\t1.1E-08\t2.6\t\n"
//       -> metadata {"Area (cm²)", "0.57"}, header V, C, G, row (−2.5, 1.1e-8, 2.6) line 4
//   "V;C\n-1,5;2,5e-10\n"              -> ";" and ",": row (−1.5, 2.5e-10) line 2
//   "-1 2e-10\nabc\n0.5 1 2\n"         -> rows lines 1 and 3; line 2 rejected

#include "analysis/measured/TableFormat.h"
#include "analysis/measured/TextDecoding.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MetadataEntry {
    int line;
    std::string key;
    std::string value; // empty for a key alone
};

struct RejectedLine {
    int line;
    std::string text;
};

struct MeasuredTable {
    TextEncoding encoding = TextEncoding::Utf8;
    TableFormat format;
    std::vector<MetadataEntry> metadata;
    std::optional<int> headerLine;
    std::vector<std::string> columnNames; // as the header writes them; empty without one
    std::vector<TableRow> rows;           // their values view `numbers`
    std::shared_ptr<const std::vector<double>> numbers; // every row's, shared by copies
    std::vector<std::size_t> blockStarts;               // rows that follow a repeated header
    std::vector<RejectedLine> rejected;
    std::size_t columnCount = 0; // the most numbers any row holds
};

// With a format the lines are read by it, else it is decided from them. Raises
// EMeasuredDataError (and DecodeMeasuredText's errors) when the text holds no row.
MeasuredTable ReadMeasuredTable(std::string_view bytes,
                                std::optional<TableFormat> format = std::nullopt);

// The number reading of the rows, for one field: ("-1,5", ',') -> −1.5, ("\"2e-3\"", '.') ->
// 0.002, ("1.5", ',') -> none, ("inf", '.') -> none.
std::optional<double> ReadTableNumber(std::string_view field, char decimalMark);

// A line's fields under the format, trimmed of blanks, without the empty ones at the end.
std::vector<std::string_view> SplitFields(std::string_view line, FieldSeparator separator);

// The message about rejected lines: at most ten, each as EscapedExcerpt, then how many more.
std::string RejectedLinesMessage(const std::vector<RejectedLine>& rejected);

// At most 80 characters of the text for a message: control characters and bytes that are not
// UTF-8 as escapes ("\t", "\x01"), an ellipsis where it is cut.
//   "a\tb" -> "a\\tb"      "\xFF" -> "\\xFF"      100 × "x" -> 79 × "x" + "…"
std::string EscapedExcerpt(std::string_view text);

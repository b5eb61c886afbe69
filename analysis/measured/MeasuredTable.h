#pragma once

// Reads a measured C–V table from the bytes of a file or a pasted block: any of the character
// sets of DecodeMeasuredText, CR LF, LF or CR line ends, an optional block of metadata lines, an
// optional header naming the columns, then rows of numbers.
//
// The field separator (tab, ";", "," or white space) and the decimal mark ("." or ",") are
// decided once for the whole file: the pair under which the most lines read as rows of numbers
// wins, then the one under which the most read as rows with text in some fields, ties going in
// that order ("1\t2" is tab, not white space; "1,2" is two fields, never 1.2; TableFormatChoice.h
// makes the choice). A row is a line of
// at least two fields that are all numbers; fields may stand in double quotes, and empty fields
// at the end (a trailing separator) are dropped. Numbers take an optional sign and exponent;
// infinity, not-a-number and values beyond the double range are no numbers.
//
// A row may carry text in other fields (a time "06:59:32", a channel "CMU1:MF/SC", an empty
// field): such a line of at least two numbers is a row whose text fields are missing values
// (NaN), and a number with a frequency unit ("1 MHz", "1000000 Hz") is read in Hz. Before the
// table such a line is a row only with as many fields as the header above it, so that a
// metadata line of several numbers stays metadata.
//
// Before the first row: blank lines are skipped; the header is the last line of two or more
// fields that hold no number and are not all missing-value markers ("N/A", "OVERFLOW"), with the
// line above it when that is a second line of the same number of names, as
// "Voltage\tCapacitance" over "V\tF"; a "#" comment right above the table is the header when it
// names a V or C column and no other line is one. A file that declares its header's length
// ("Nb header lines : 62" in its first lines) has its header on that line. Every line above the
// header is metadata: "key: value", "key = value", "key<TAB>value", a key alone, a key line
// ":key" with its value on the next line, "- key: value", and "# key: value" in a comment. Lines
// between the header and the first row are table markers ("BEGIN") or rejected.
//
// After the first row: a line that repeats the header, or a table marker ("END", "BEGIN"),
// starts a new block; the lines between the end of one block and its next header or "BEGIN" are
// that block's metadata. Any other line that is no row is rejected, with its line number.
//
//   "Area (cm²): 0.57\n\nV\tC\tG\n-2.5\t1.1E-08\t2.6\t\n"
//       -> metadata {"Area (cm²)", "0.57"}, header V, C, G, row (−2.5, 1.1e-8, 2.6) line 4
//   "V;C\n-1,5;2,5e-10\n"              -> ";" and ",": row (−1.5, 2.5e-10) line 2
//   "-1 2e-10\nabc\n0.5 1 2\n"         -> rows lines 1 and 3; line 2 rejected
//   "Time,V,C\n06:59:32,-1,2e-10\n"   -> row (NaN, −1, 2e-10) line 2
//   "V,C\nN/A,N/A\n-1,2e-10\n"        -> header V, C; line 2 rejected; row line 3

#include "analysis/measured/TableContents.h"
#include "analysis/measured/TableFormat.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// With a format the lines are read by it, else it is decided from them. Raises
// EMeasuredDataError (and DecodeMeasuredText's errors) when the text holds no row: an empty
// text "測定点がありません (ファイルが空です)", one of blanks and line ends only "(空白と空の行しか
// ありません)", any other the separator and decimal mark it was read with.
MeasuredTable ReadMeasuredTable(std::string_view bytes,
                                std::optional<TableFormat> format = std::nullopt);

// The message about rejected lines: at most ten, each as EscapedExcerpt, then how many more.
std::string RejectedLinesMessage(const std::vector<RejectedLine>& rejected);

// At most 80 characters of the text for a message: control characters and bytes that are not
// UTF-8 as escapes ("\t", "\x01"), an ellipsis where it is cut.
//   "a\tb" -> "a\\tb"      "\xFF" -> "\\xFF"      100 × "x" -> 79 × "x" + "…"
std::string EscapedExcerpt(std::string_view text);

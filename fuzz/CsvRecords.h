#pragma once

// What the fuzz targets of the commands check in their CSV: the records as RFC 4180 reads them
// (quoted fields may hold the separator, quotes doubled and line ends), and the number fields.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using CsvRecord = std::vector<std::string>;

// Every record of the text, each ended by "\n"; none when the text is no such CSV (a quote left
// open, a quote inside an unquoted field, text after a closing quote, no final line end).
std::optional<std::vector<CsvRecord>> CsvRecords(std::string_view text);

// The value of a field that is a number as the commands write them: the whole field one finite
// double, subnormal ones included ("5.3e-310" -> 5.3e-310; "1e999", "inf", "", "1x" -> none).
std::optional<double> FiniteNumber(std::string_view field);

// Whether FiniteNumber has a value for the field.
bool IsFiniteNumber(std::string_view field);

// Whether a field holds no number that may not be written: "inf", "nan" (any case, any sign), or
// a text that begins like a number (a digit, a sign, a ".") without being a finite one. A field of
// words ("n", "p-type") is none of these.
bool IsForbiddenNumber(std::string_view field);

// The index of a named column in the header, or none.
std::optional<std::size_t> ColumnOf(const CsvRecord& header, std::string_view name);

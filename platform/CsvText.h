#pragma once

// Text fields of the CSV files the program writes (RFC 4180).

#include <string>
#include <string_view>

// The field as CSV writes it: in double quotes, each quote doubled, when it holds a comma, a
// quote or a line end; as it is otherwise.
//   "a.csv" -> "a.csv";  "a, 300 K" -> "\"a, 300 K\"";  "say \"hi\"" -> "\"say \"\"hi\"\"\""
//   "two\nlines" -> "\"two\nlines\"";  "" -> ""
std::string CsvField(std::string_view text);

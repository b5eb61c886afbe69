#pragma once

// Small text helpers that the reader, the headings and the CSV writers share.

#include <string>
#include <string_view>

// Without spaces and tabs at either end: " \t1,5 " -> "1,5"; "  " -> "".
std::string_view TrimBlanks(std::string_view text);

// A text field as CSV writes it: in double quotes, with each quote doubled, when it holds a comma,
// a quote or a line end:  "die 7" -> "die 7"   "a,b" -> "\"a,b\""   "5\" wafer" -> "\"5\"\"
// wafer\""
std::string CsvField(const std::string& text);

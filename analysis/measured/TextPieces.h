#pragma once

// Small text helpers that the reader and the headings share; CSV fields are platform/CsvText.

#include <string_view>

// Without spaces and tabs at either end: " \t1,5 " -> "1,5"; "  " -> "".
std::string_view TrimBlanks(std::string_view text);

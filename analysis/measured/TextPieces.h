#pragma once

// Small text helpers that the reader and the headings share; CSV fields are platform/CsvText.

#include <string>
#include <string_view>
#include <vector>

// Without spaces and tabs at either end: " \t1,5 " -> "1,5"; "  " -> "".
std::string_view TrimBlanks(std::string_view text);

// Line numbers for a note, at most five: {3} -> "3 行目", {1, 2, 3, 4, 5, 6} -> "1, 2, 3, 4, 5 ほか
// 行目".
std::string LineNumbersText(const std::vector<int>& lines);

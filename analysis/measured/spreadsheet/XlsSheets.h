#pragma once

// The sheets of an .xls workbook (BIFF8) by libfreexl, which reads a file by its path: the bytes
// are written to a temporary file of their own, removed again. Numbers and dates as numbers,
// text cells as text.

#include "analysis/measured/spreadsheet/Workbook.h"

#include <string_view>
#include <vector>

std::vector<WorkbookSheet> ReadXlsSheets(std::string_view bytes, std::size_t largestPart);

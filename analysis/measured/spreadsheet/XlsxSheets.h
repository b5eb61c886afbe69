#pragma once

// The sheets of an .xlsx workbook (ECMA-376 SpreadsheetML): the names and parts from
// xl/workbook.xml and its relationships, the shared strings (rich text runs joined, phonetic
// runs left out), and each sheet's cells by their "r" references (A1, AB12); a formula cell by
// its cached value, a boolean as 0 or 1, an error as its text (#N/A).

#include "analysis/measured/spreadsheet/Workbook.h"
#include "analysis/measured/spreadsheet/ZipArchive.h"

#include <vector>

std::vector<WorkbookSheet> ReadXlsxSheets(const ZipArchive& archive, std::size_t largestPart);

// "A1" -> {1, 1}, "AB12" -> {12, 28}; none for what is no cell reference.
std::optional<std::pair<std::size_t, std::size_t>> CellReference(std::string_view reference);

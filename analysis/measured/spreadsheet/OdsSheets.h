#pragma once

// The sheets of an .ods workbook (OpenDocument 1.2, content.xml): each table:table by its name,
// rows and cells with their repeat counts (an empty cell or row repeated a million times costs
// nothing), a number by office:value, any other cell by its text (text:p paragraphs joined by a
// space, text:s as spaces).

#include "analysis/measured/spreadsheet/Workbook.h"
#include "analysis/measured/spreadsheet/ZipArchive.h"

#include <vector>

std::vector<WorkbookSheet> ReadOdsSheets(const ZipArchive& archive, std::size_t largestPart);

#pragma once

// The one function of the workbooks' library (junction-cv-workbooks.so), which the program looks
// up by name when it first meets bytes that start as a workbook (app/WorkbookLibrary.cpp): it
// does what WorkbookKindOf or ReadWorkbook does (analysis/measured/spreadsheet/Workbook.h) and
// hands back the result, or the message of the EWorkbookError it met, since the library keeps its
// exception types to itself:
//   {bytes of an .xlsx, find kind}            -> kind Xlsx
//   {bytes of an .xlsx, read as Xlsx}         -> sheets {"300 K", "V\tC\n…"}, …
//   {bytes of a truncated .xlsx, read as Xlsx} -> failure "ブック (zip) が壊れています: …"

#include "analysis/measured/spreadsheet/Workbook.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WorkbookCall {
    std::string_view bytes;
    bool findKind = false;            // find the kind (into kind) rather than read the sheets
    std::optional<WorkbookKind> kind; // the kind to read, or the one found
    std::size_t largestPart = kLargestWorkbookPart;
    std::vector<WorkbookSheet> sheets; // the sheets read
    std::optional<std::string> failure;
};

extern "C" __attribute__((visibility("default"))) void ReadWorkbookCall(WorkbookCall& call);

// The name to look the function up by, and its type.
inline constexpr char kWorkbookEntryName[] = "ReadWorkbookCall";
using WorkbookEntry = void (*)(WorkbookCall& call);

#pragma once

// Spreadsheets read as measured tables: each sheet of an .xlsx (Office Open XML), .ods
// (OpenDocument) or .xls (Excel 97–2003) workbook as the text of a table (SheetGrid), which the
// measured reader then reads like a file: text rows before the table are metadata or the header,
// formula cells count by their stored values, empty sheets are left out.
//
//   a workbook of sheets "300 K" and "350 K" -> {"300 K", "V\tC\n-1\t2e-10\n…"}, {"350 K", …}
//   bytes that are no workbook               -> none from WorkbookKindOf
//
// The container and the XML are read by Debian's libzip and expat, the .xls by libfreexl; every
// part is bounded (ZipArchive, SheetGrid), so a damaged archive or a zip bomb is refused with one
// message (EWorkbookError) in bounded memory and time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class WorkbookKind { Xlsx, Ods, Xls };

// The containers of workbooks: a zip archive (.xlsx, .ods), a compound file (.xls).
inline constexpr std::string_view kZipSignature = "PK\x03\x04";
inline constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// Whether the bytes begin as the container of a workbook; those that do not are no workbook, and
// need none of the readers (a program that loads them only for a workbook asks this first):
//   "PK\x03\x04…" (any zip archive) -> true        "V\tC\n-1\t2e-10\n" -> false
inline bool StartsAsWorkbookContainer(std::string_view bytes) {
    return bytes.starts_with(kZipSignature) || bytes.starts_with(kCompoundFileSignature);
}

// By the bytes: a zip archive that holds xl/workbook.xml, or the OpenDocument spreadsheet
// mimetype; the compound-file signature of .xls. A zip archive of another kind is no workbook.
std::optional<WorkbookKind> WorkbookKindOf(std::string_view bytes);

struct WorkbookSheet {
    std::string name;
    std::string text; // tab-separated rows, "." decimals
};

// The bound on any one part of a workbook as inflated and on any sheet's text.
inline constexpr std::size_t kLargestWorkbookPart = 256u * 1024u * 1024u;

// The sheets in the workbook's order, those without any cell left out.
std::vector<WorkbookSheet> ReadWorkbook(std::string_view bytes, WorkbookKind kind,
                                        std::size_t largestPart = kLargestWorkbookPart);

#include "analysis/measured/spreadsheet/Workbook.h"

#include "analysis/measured/spreadsheet/OdsSheets.h"
#include "analysis/measured/spreadsheet/WorkbookError.h"
#include "analysis/measured/spreadsheet/XlsSheets.h"
#include "analysis/measured/spreadsheet/XlsxSheets.h"
#include "analysis/measured/spreadsheet/ZipArchive.h"

#include <algorithm>

namespace {

constexpr std::string_view kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::size_t kLargestMimeType = 256;

} // namespace

std::optional<WorkbookKind> WorkbookKindOf(std::string_view bytes) {
    if (bytes.starts_with(kCompoundFileSignature)) {
        return WorkbookKind::Xls;
    }
    if (!bytes.starts_with(kZipSignature)) {
        return std::nullopt;
    }
    // A damaged archive is still a workbook to read, so that it is refused with the reason.
    try {
        const ZipArchive archive(bytes);
        if (archive.Has("xl/workbook.xml")) {
            return WorkbookKind::Xlsx;
        }
        if (archive.Has("mimetype") &&
            archive.Read("mimetype", kLargestMimeType).starts_with(kOdsMimeType)) {
            return WorkbookKind::Ods;
        }
    } catch (const EWorkbookError&) {
        return bytes.find("xl/workbook.xml") != std::string_view::npos ? WorkbookKind::Xlsx
               : bytes.find(kOdsMimeType) != std::string_view::npos    ? WorkbookKind::Ods
                                                                       : WorkbookKind::Xlsx;
    }
    return std::nullopt;
}

std::vector<WorkbookSheet> ReadWorkbook(std::string_view bytes, WorkbookKind kind,
                                        std::size_t largestPart) {
    std::vector<WorkbookSheet> sheets;
    if (kind == WorkbookKind::Xls) {
        sheets = ReadXlsSheets(bytes, largestPart);
    } else {
        const ZipArchive archive(bytes);
        sheets = kind == WorkbookKind::Xlsx ? ReadXlsxSheets(archive, largestPart)
                                            : ReadOdsSheets(archive, largestPart);
    }
    std::erase_if(sheets, [](const WorkbookSheet& sheet) {
        return sheet.text.find_first_not_of("\t\n") == std::string::npos;
    });
    return sheets;
}

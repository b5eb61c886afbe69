#include "analysis/measured/spreadsheet/XlsSheets.h"

#include "analysis/measured/spreadsheet/SheetGrid.h"
#include "analysis/measured/spreadsheet/WorkbookError.h"

#include <freexl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

EWorkbookError Unreadable(const std::string& why) {
    return EWorkbookError("Excel 97–2003 のブック (.xls) を読めません: " + why);
}

// A temporary file of the bytes for libfreexl, which opens files by path; removed when done.
class TemporaryCopy {
public:
    explicit TemporaryCopy(std::string_view bytes)
        : path((std::filesystem::temp_directory_path() / "junction-cv-XXXXXX.xls").string()) {
        const int descriptor = mkstemps(path.data(), 4);
        if (descriptor < 0) {
            throw Unreadable(std::string("一時ファイルを作れません: ") + std::strerror(errno));
        }
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                const std::string why = std::strerror(errno);
                close(descriptor);
                unlink(path.c_str());
                throw Unreadable("一時ファイルに書けません: " + why);
            }
            written += static_cast<std::size_t>(count);
        }
        close(descriptor);
    }
    ~TemporaryCopy() { unlink(path.c_str()); }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    std::string path;
};

struct HandleCloser {
    void operator()(const void* handle) const { freexl_close(handle); }
};

void ReadActiveSheet(const void* handle, SheetGrid& grid) {
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
        throw Unreadable("シートの大きさがわかりません");
    }
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK) {
                throw Unreadable("セルを読めません (" + std::to_string(row + 1) + " 行 " +
                                 std::to_string(column + 1) + " 列)");
            }
            switch (cell.type) {
            case FREEXL_CELL_INT:
                grid.AddNumber(row + 1, column + 1u, cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                grid.AddNumber(row + 1, column + 1u, cell.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (cell.value.text_value != nullptr) {
                    grid.AddText(row + 1, column + 1u, cell.value.text_value);
                }
                break;
            default:
                break;
            }
        }
    }
}

} // namespace

std::vector<WorkbookSheet> ReadXlsSheets(std::string_view bytes, std::size_t largestPart) {
    if (bytes.size() > largestPart) {
        throw Unreadable("大きすぎます");
    }
    const TemporaryCopy copy(bytes);
    const void* opened = nullptr;
    const int status = freexl_open(copy.path.c_str(), &opened);
    std::unique_ptr<const void, HandleCloser> handle(opened);
    if (status != FREEXL_OK || opened == nullptr) {
        throw Unreadable("壊れているか、暗号化されています (libfreexl の状態 " +
                         std::to_string(status) + ")");
    }
    unsigned int sheetCount = 0;
    if (freexl_get_info(opened, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) {
        throw Unreadable("シートの数がわかりません");
    }
    std::vector<WorkbookSheet> sheets;
    for (unsigned int index = 0; index < sheetCount && index <= 0xFFFF; ++index) {
        const auto sheet = static_cast<unsigned short>(index);
        const char* name = nullptr;
        if (freexl_get_worksheet_name(opened, sheet, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(opened, sheet) != FREEXL_OK) {
            throw Unreadable("シート " + std::to_string(index + 1) + " を開けません");
        }
        SheetGrid grid(largestPart);
        ReadActiveSheet(opened, grid);
        sheets.push_back(
            {name != nullptr ? name : "Sheet" + std::to_string(index + 1), grid.Take()});
    }
    return sheets;
}

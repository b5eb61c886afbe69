// The workbook functions of analysis/measured/spreadsheet/Workbook.h for the program and its
// window: bytes that do not start as a workbook are answered here, and the readers, with libzip
// and the libraries it brings, are loaded from the program's library junction-cv-workbooks.so
// (app/ProgramLibrary.h) at the first bytes that do. A library that cannot be loaded fails that
// file with the loader's message, as a damaged workbook does; the next file tries again.

#include "analysis/measured/spreadsheet/WorkbookError.h"
#include "app/ProgramLibrary.h"
#include "app/WorkbookEntry.h"

namespace {

void Call(WorkbookCall& call) {
    WorkbookEntry entry = nullptr;
    try {
        entry = reinterpret_cast<WorkbookEntry>(
            ProgramLibraryFunction("junction-cv-workbooks.so", kWorkbookEntryName));
    } catch (const ProgramLibraryError& failure) {
        throw EWorkbookError("ブックを読むライブラリを開けません: " + failure.Message());
    }
    entry(call);
    if (call.failure) {
        throw EWorkbookError(*call.failure);
    }
}

} // namespace

std::optional<WorkbookKind> WorkbookKindOf(std::string_view bytes) {
    if (!StartsAsWorkbookContainer(bytes)) {
        return std::nullopt;
    }
    WorkbookCall call;
    call.bytes = bytes;
    call.findKind = true;
    Call(call);
    return call.kind;
}

std::vector<WorkbookSheet> ReadWorkbook(std::string_view bytes, WorkbookKind kind,
                                        std::size_t largestPart) {
    WorkbookCall call;
    call.bytes = bytes;
    call.kind = kind;
    call.largestPart = largestPart;
    Call(call);
    return std::move(call.sheets);
}

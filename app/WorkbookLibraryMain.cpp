// The workbooks' library (junction-cv-workbooks.so): the readers of analysis/measured/spreadsheet
// with libzip, expat and libfreexl, which the program loads only for a workbook.

#include "analysis/measured/spreadsheet/WorkbookError.h"
#include "app/WorkbookEntry.h"

void ReadWorkbookCall(WorkbookCall& call) {
    try {
        if (call.findKind) {
            call.kind = WorkbookKindOf(call.bytes);
        } else {
            call.sheets = ReadWorkbook(call.bytes, *call.kind, call.largestPart);
        }
    } catch (const EWorkbookError& failure) {
        call.failure = failure.Message();
    }
}

// The spreadsheet reader on any bytes that start as a zip archive (.xlsx, .ods): it must not
// crash, leak or hang, whatever the archive's damage (truncated, wrong sizes, bad CRCs, a bomb,
// malformed XML); every failure is one EMeasuredDataError; each sheet it reads is a table whose
// curves account for its rows. Parts are bounded to 1 MiB here so that a bomb is refused at once.
// The .xls reader is left out: it hands the bytes to libfreexl, which is not ours to fuzz.

#include "analysis/measured/MeasuredDataError.h"
#include "analysis/measured/MeasuredImport.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kLargestPart = 1u << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.starts_with("PK")) {
        return 0;
    }
    std::vector<MeasuredImport> imports;
    try {
        imports = ReadImports(bytes, "fuzz", kLargestPart);
    } catch (const EMeasuredDataError& failure) {
        if (failure.Message().empty()) {
            Mismatch("a refusal without a message", bytes, "", "a message");
        }
        return 0;
    }
    for (const MeasuredImport& import : imports) {
        if (import.sheet.empty() && WorkbookKindOf(bytes)) {
            Mismatch("a sheet without its name", bytes, "", "the sheet's name");
        }
        const SweepSplit split = CurvesOf(import);
        std::size_t rows = split.leftOut.size();
        for (const MeasuredCurve& curve : split.curves) {
            rows += curve.rows.size();
        }
        if (rows != import.table.rows.size()) {
            Mismatch("the curves of a sheet lose rows", bytes, std::to_string(rows),
                     std::to_string(import.table.rows.size()));
        }
    }
    return 0;
}

#include "analysis/measured/MeasuredImport.h"

#include "analysis/measured/MeasuredDataError.h"

namespace {

std::optional<double> ValueOf(const std::optional<FoundValue>& found) {
    return found ? std::optional(found->value) : std::nullopt;
}

} // namespace

MeasuredImport ReadImport(std::string_view bytes, std::string source,
                          std::optional<TableFormat> format) {
    MeasuredImport import;
    import.source = std::move(source);
    import.table = ReadMeasuredTable(bytes, format);
    import.metadata = RecognisedMetadata(import.table.metadata, import.table.format.decimalMark);
    import.columns = ChooseColumns(import.table);
    import.units = UnitsFromHeader(import.table, import.columns);
    import.areaMm2 = ValueOf(import.metadata.areaMm2);
    import.frequencyHz = ValueOf(import.metadata.frequencyHz);
    import.temperatureK = ValueOf(import.metadata.temperatureK);
    return import;
}

SweepSplit CurvesOf(const MeasuredImport& import) {
    FileMetadata confirmed;
    if (import.frequencyHz) {
        confirmed.frequencyHz = FoundValue{*import.frequencyHz, 0};
    }
    if (import.temperatureK) {
        confirmed.temperatureK = FoundValue{*import.temperatureK, 0};
    }
    return SplitSweeps(import.table, import.columns, import.units, confirmed);
}

SweepSplit CurvesToAnalyse(const MeasuredImport& import) {
    SweepSplit split = CurvesOf(import);
    if (split.curves.empty()) {
        throw EMeasuredDataError("選んだ V と C の列をもつ行がありません");
    }
    return split;
}

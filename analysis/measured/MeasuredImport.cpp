#include "analysis/measured/MeasuredImport.h"

#include "analysis/measured/MeasuredDataError.h"
#include "analysis/measured/TextPieces.h"
#include "analysis/measured/spreadsheet/WorkbookError.h"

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
    ProposeConvention(import);
    return import;
}

void ProposeConvention(MeasuredImport& import) {
    import.convention = VoltageConvention::Device;
    import.reference.clear();
    if (import.columns.voltage < import.table.columnNames.size()) {
        const Heading voltage = SplitHeading(import.table.columnNames[import.columns.voltage]);
        if (VoltageNamed(import.table, import.columns) && NamesPotential(voltage)) {
            import.convention = VoltageConvention::Electrode;
        }
        import.reference = ReferenceOfHeading(voltage);
    }
}

MeasuredImport ReadSheetImport(const WorkbookSheet& sheet, std::string source) {
    MeasuredImport import =
        ReadImport(sheet.text, std::move(source), TableFormat{FieldSeparator::Tab, '.'});
    import.sheet = sheet.name;
    return import;
}

std::vector<MeasuredImport> ReadImports(std::string_view bytes, const std::string& source,
                                        std::size_t largestPart) {
    const std::optional<WorkbookKind> kind = WorkbookKindOf(bytes);
    if (!kind) {
        if (bytes.starts_with(kZipSignature)) {
            throw EMeasuredDataError("zip アーカイブですが、表計算のブック (.xlsx、.ods) では"
                                     "ありません");
        }
        return {ReadImport(bytes, source)};
    }
    std::vector<WorkbookSheet> sheets;
    try {
        sheets = ReadWorkbook(bytes, *kind, largestPart);
    } catch (const EWorkbookError& failure) {
        throw EMeasuredDataError(failure.Message());
    }
    std::vector<MeasuredImport> imports;
    std::string refused;
    for (const WorkbookSheet& sheet : sheets) {
        try {
            imports.push_back(ReadSheetImport(sheet, source));
        } catch (const EMeasuredDataError& failure) {
            refused += (refused.empty() ? "" : "; ") + sheet.name + ": " + failure.Message();
        }
    }
    if (imports.empty()) {
        throw EMeasuredDataError("ブックのどのシートにも測定点がありません" +
                                 (refused.empty() ? std::string() : " (" + refused + ")"));
    }
    return imports;
}

SweepSplit CurvesOf(const MeasuredImport& import) {
    FileMetadata confirmed;
    if (import.frequencyHz) {
        confirmed.frequencyHz = FoundValue{*import.frequencyHz, 0};
    }
    if (import.temperatureK) {
        confirmed.temperatureK = FoundValue{*import.temperatureK, 0};
    }
    SweepSplit split = SplitSweeps(import.table, import.columns, import.units, confirmed);
    if (!import.sheet.empty()) {
        for (MeasuredCurve& curve : split.curves) {
            curve.name = split.curves.size() == 1 ? import.sheet : import.sheet + " " + curve.name;
        }
    }
    return split;
}

SweepSplit CurvesToAnalyse(const MeasuredImport& import) {
    SweepSplit split = CurvesOf(import);
    if (split.curves.empty()) {
        throw EMeasuredDataError("選んだ V と C の列をもつ行がありません");
    }
    return split;
}

ImportedCurves AnalysisCurves(MeasuredImport import) {
    ImportedCurves read;
    read.split = CurvesToAnalyse(import);
    read.notes = ImportNotes(import, read.split);
    read.units = import.units;
    read.areaMm2 = import.areaMm2;
    return read;
}

std::vector<std::string> ImportNotes(const MeasuredImport& import, const SweepSplit& split) {
    std::vector<std::string> notes;
    const MeasuredTable& table = import.table;
    if (!table.rejected.empty()) {
        std::vector<int> lines;
        for (const RejectedLine& line : table.rejected) {
            lines.push_back(line.line);
        }
        notes.push_back("読めない行を " + std::to_string(lines.size()) + " 行飛ばしました (" +
                        LineNumbersText(lines) + ")");
    }
    for (std::string& note : LeftOutNotes(split.leftOut)) {
        notes.push_back(std::move(note));
    }
    for (const UnreadValue& unread : import.metadata.unread) {
        notes.push_back(UnreadValueText(unread));
    }
    const bool voltage = VoltageNamed(table, import.columns);
    const bool capacitance = CapacitanceNamed(table, import.columns);
    const auto shown = [&table](std::size_t column) {
        return column < table.columnNames.size() && !table.columnNames[column].empty()
                   ? "「" + table.columnNames[column] + "」"
                   : ColumnName(table, column);
    };
    const std::string voltageColumn = shown(import.columns.voltage);
    const std::string capacitanceColumn = shown(import.columns.capacitance);
    if (!voltage && !capacitance) {
        notes.push_back("見出しに V と C の列がないため、" + voltageColumn + "を V、" +
                        capacitanceColumn + "を C としました: 列を確かめてください");
    } else if (!voltage) {
        notes.push_back("見出しに V の列がないため、" + voltageColumn +
                        "を V としました: 列を確かめてください");
    } else if (!capacitance) {
        notes.push_back("見出しに C の列がないため、" + capacitanceColumn +
                        "を C としました: 列を確かめてください");
    }
    return notes;
}

#pragma once

// An import as the user confirms it: the table read from the bytes, the columns and units taken
// from its header, and the area, frequency and temperature proposed from its metadata. The user
// may change each before the curves are made.

#include "analysis/measured/FileMetadata.h"
#include "analysis/measured/MeasuredCurves.h"
#include "analysis/measured/MeasuredTable.h"
#include "analysis/measured/spreadsheet/Workbook.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MeasuredImport {
    std::string source; // the file's name, or what the text came from
    std::string sheet;  // the workbook's sheet the table is, else empty
    MeasuredTable table;
    FileMetadata metadata;
    ColumnChoice columns;
    ImportUnits units;
    std::optional<double> areaMm2;     // for S; none leaves S as it is
    std::optional<double> frequencyHz; // for curves without a frequency column
    std::optional<double> temperatureK;
    // Proposed Electrode when the V column names a potential (Ewe, E vs RHE); the user decides.
    VoltageConvention convention = VoltageConvention::Device;
    // The reference electrode of an electrode's potentials: as the V heading names it, or as the
    // user chose it (a name or an offset that analysis/fit/FlatBand.h's ReferenceNamed reads, or
    // any other text); empty when none is named.
    std::string reference;
    std::optional<double> ph;         // the electrolyte's, for the RHE scale; none: not given
    std::optional<Polarity> polarity; // none: from the slope of each curve
};

// What the heading of the chosen V column proposes: Electrode when the header names it as a
// potential, with the reference it names after "vs"; else Device, and the reference it names,
// if any ("V vs SCE" is a potential too). Sets both; ReadImport proposes so, and an import whose
// V column was changed is proposed again so.
//   "Ewe/V"           -> Electrode, ""         "E (V vs Ag/AgCl)" -> Electrode, "Ag/AgCl"
//   "Voltage [V]"     -> Device, ""            a V column taken by its place -> Device, ""
void ProposeConvention(MeasuredImport& import);

// Reads the bytes (ReadMeasuredTable, with the format when one is given) and proposes the rest.
MeasuredImport ReadImport(std::string_view bytes, std::string source,
                          std::optional<TableFormat> format = std::nullopt);

// A sheet of a workbook read as ReadImport reads a text, the import named by the sheet.
MeasuredImport ReadSheetImport(const WorkbookSheet& sheet, std::string source);

// The imports of a file's bytes: one for a text table, one for each sheet of a workbook (.xlsx,
// .ods, .xls) that holds a row, in the workbook's order. Raises EMeasuredDataError as ReadImport
// does for a text, for a workbook that cannot be read (ReadWorkbook's message), and for one in
// which no sheet holds a row; a zip archive that is no workbook is said to be one.
std::vector<MeasuredImport> ReadImports(std::string_view bytes, const std::string& source,
                                        std::size_t largestPart = kLargestWorkbookPart);

// The curves of the import with its confirmed columns, units and values; those of a sheet are
// named by the sheet ("Sheet1", and "300 K 1 MHz" of sheet "300 K" when it gives several).
SweepSplit CurvesOf(const MeasuredImport& import);

// The same for an analysis, which needs a curve: raises EMeasuredDataError when there is none,
// "選んだ V と C の列をもつ行がありません".
SweepSplit CurvesToAnalyse(const MeasuredImport& import);

// The curves of an import as an analysis without a dialog takes them (CurvesToAnalyse), with the
// notes on it, its units and the area of its metadata. The import, whose table holds every row's
// numbers, is used up, so that a long file is not held twice. Raises as CurvesToAnalyse does.
struct ImportedCurves {
    SweepSplit split;
    std::vector<std::string> notes; // ImportNotes
    ImportUnits units;
    std::optional<double> areaMm2;
};

ImportedCurves AnalysisCurves(MeasuredImport import);

// What the user is told of an import beside its curves: the lines that are no rows, with their
// numbers; the rows left out and why; the metadata values that do not read; a V or C column
// that no heading names and that was taken by its place.
//   "V,C\nN/A,N/A\n-1,2\n" -> "読めない行を 1 行飛ばしました (2 行目)"
std::vector<std::string> ImportNotes(const MeasuredImport& import, const SweepSplit& split);

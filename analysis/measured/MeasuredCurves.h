#pragma once

// From a measured table to curves: which columns hold V and C (and a frequency or temperature),
// in which units, and where one sweep ends and the next begins.

#include "analysis/measured/ColumnHeadings.h"
#include "analysis/measured/FileMetadata.h"
#include "analysis/measured/MeasuredData.h"
#include "analysis/measured/MeasuredRows.h"
#include "analysis/measured/MeasuredTable.h"

#include <optional>
#include <string>
#include <vector>

struct ColumnChoice {
    std::size_t voltage = 0;
    std::size_t capacitance = 1;
    std::optional<std::size_t> frequency;
    std::optional<std::size_t> temperature;
    std::optional<std::size_t> loss = std::nullopt; // G, R_p, D or R_s (LossColumnOf)

    bool operator==(const ColumnChoice&) const = default;
};

// V and C by their names in the header, of several the one PreferenceOf puts first (the measured
// voltage, Cp); when only one is named the other is the first column that is neither it nor a
// frequency, temperature or time, and holds numbers; without names, the first two such columns.
//   "Voltage\tCapacitance\tRp [Ohm]" -> 0, 1       "C(pF),V" -> V 1, C 0
//   "VBias,C,G,Freq"                 -> 0, 1, frequency 3
//   "Nominal V,Measured V,Cs,Cp"     -> 1, 3      "t/s,Ewe/V,C/nF" -> 1, 2
//   "V,Cp,G (uS),D"                  -> 0, 1, loss 2      "V,Cs,Rs" -> 0, 1, loss 2
ColumnChoice ChooseColumns(const MeasuredTable& table);

// The loss column that belongs to the C column's circuit, in a unit LossExponent reads: beside a
// C_p (or a plain C) G, else R_p, else D; beside a C_s R_s, else D. A plain C beside an R_s and
// no G, R_p or D is a C_s (a meter in its series mode). None when the file has no such column.
std::optional<std::size_t> LossColumnOf(const MeasuredTable& table, std::size_t capacitance);

// What the column's heading names it (RoleOfHeading); Other for a column without a heading.
ColumnRole RoleOfColumn(const MeasuredTable& table, std::size_t column);

// Whether the header names the chosen V and C columns as such.
bool ColumnsNamed(const MeasuredTable& table, const ColumnChoice& choice);
bool VoltageNamed(const MeasuredTable& table, const ColumnChoice& choice);
bool CapacitanceNamed(const MeasuredTable& table, const ColumnChoice& choice);

// The column's heading as the header writes it, else "N 列目".
std::string ColumnName(const MeasuredTable& table, std::size_t column);

struct ImportUnits {
    int voltExponent = 0;         // V in the file × 10^this = V in volts
    CapacitanceScale capacitance; // F per device unless the header says otherwise
    int hertzExponent = 0;
    TemperatureScale temperature = TemperatureScale::Kelvin;
    std::optional<LossKind> loss; // what the loss column holds, when there is one
    int lossExponent = 0;         // its value × 10^this = S or Ω
    CapacitanceCircuit circuit = CapacitanceCircuit::Parallel; // of the C column

    bool operator==(const ImportUnits&) const = default;
};

// The units that the headings of the chosen columns name: "C(pF)" -> pF, "C (F/cm2)" -> F per
// cm², "V (mV)" -> mV, "Freq [kHz]" -> kHz, "G [mS]" -> conductance in mS beside a C_p. A column
// without a unit keeps the default: F per device, V, Hz and K, never the units of an earlier file.
ImportUnits UnitsFromHeader(const MeasuredTable& table, const ColumnChoice& choice);

enum class SweepDirection { Unknown, Rising, Falling };

struct MeasuredCurve {
    std::string name;
    std::optional<double> frequencyHz;
    std::optional<double> temperatureK;
    SweepDirection direction = SweepDirection::Unknown;
    MeasuredRows rows; // V in volts, C in the file's unit
};

// Why a row is in no curve.
enum class LeftOutReason {
    ShortRow,      // without the chosen columns
    NoNumber,      // the chosen V or C is text or empty
    Sentinel,      // the chosen V or C is an instrument's overflow or not-a-number (9.9E37)
    ZeroFrequency, // measured at 0 Hz: a potentiostat's waiting row
    StrayRun,      // a run of fewer than kFewestCurvePoints beside longer curves
};

struct LeftOutRow {
    int line;
    LeftOutReason reason;
};

struct SweepSplit {
    std::vector<MeasuredCurve> curves;
    std::vector<LeftOutRow> leftOut; // in the order of the rows
};

// Runs shorter than this are stray points, not curves, when the file has a longer one.
inline constexpr std::size_t kFewestCurvePoints = 5;

// Instruments that speak SCPI write ±9.9E37 for an overflow and 9.91E37 for not-a-number.
bool IsInstrumentSentinel(double value);

// Rows are grouped by the frequency and the temperature columns' values, whether they come in
// blocks or interleave (a logger that measures three frequencies at each voltage gives three
// curves): a frequency within 1 % and a temperature within 0.5 K of a group's first belong to
// it. Each group is cut where a repeated header or a table marker starts a block and where V
// turns back against the sweep's direction by more than half its typical step (the median
// step), so a sweep up and one down are two curves. Runs shorter than kFewestCurvePoints are
// left out when another run is longer. The curves are named by the value that tells them apart
// ("1 MHz", "200 kHz"; "300 K"), with ↑ or ↓ when the file sweeps both ways, else numbered from
// "1". A curve without a frequency or temperature column takes its block's metadata, else the
// file's.
SweepSplit SplitSweeps(const MeasuredTable& table, const ColumnChoice& choice,
                       const ImportUnits& units, const FileMetadata& metadata);

// The notes on the rows left out, one for each reason, with the count and the first lines:
// "測定器の範囲外の値 (9.9E37) の行を 2 行除きました (5, 9 行目)".
std::vector<std::string> LeftOutNotes(const std::vector<LeftOutRow>& leftOut);

// "1 MHz", "200 kHz", "50 Hz", "1.5 kHz"
std::string FrequencyText(double hertz);
// "300 K", "77.5 K"
std::string TemperatureText(double kelvin);

#pragma once

// The C–f view of a measured table: the curves of capacitance against frequency that an
// admittance measurement writes, read from the table and metadata of the C–V import
// (ReadMeasuredTable, RecognisedMetadata) with its encodings, separators, units and metadata.
//
// Columns by the header's names: the frequency (a Frequency heading: "Frequency [Hz]", "freq",
// "f (kHz)", "周波数"), C (a Capacitance heading: "Cp", "C [nF]"; else the first column that is
// none of the others), and when there are such columns a temperature and a bias (a Voltage
// heading). Units as the headings name them (HertzExponent, CapacitanceScaleOf, VoltExponent,
// TemperatureScaleOf); C stays in the file's unit and basis (F per device or per cm²).
//
// Curves: a new one begins after a repeated header, where the temperature moves by more than
// kCurveTemperatureStep between one row and the next (a drift of a few tenths of a kelvin is one
// curve) and where f turns back against the direction of its sweep. Rows of different biases
// (more than kCurveBiasStep apart) are different curves even where they interleave, so a file of
// C–V sweeps at several frequencies is read as C–f curves per bias. A curve's temperature is the
// mean of its rows' temperatures, with their spread (highest − lowest), else that of its block's
// metadata (a block after BEGIN or a repeated header), else the file's. The
// curves are named by what tells them apart ("150 K", "-1 V", "150 K, -1 V"), the temperature
// to 0.01 K and the bias to 1 mV, else numbered from "1". A row without the chosen columns, whose
// f or C is no finite number or an instrument's overflow (9.9E37), or measured at 0 Hz, is left
// out.
//
//   "Frequency [Hz]\tCp [F]\tTemperature [K]" over rows at 150.1–150.4 K
//       -> one curve "150.25 K", T 150.25, spread 0.3
//   "VBias,Freq (kHz),C (pF)" with the bias -1, 0 at each of 5 frequencies -> "-1 V", "0 V"
//   "V\tC" (no frequency column)            -> EAdmittanceError
//   a frequency column of one value only    -> EAdmittanceError: a C–V measurement

#include "analysis/admittance/AdmittanceData.h"
#include "analysis/measured/ColumnHeadings.h"
#include "analysis/measured/FileMetadata.h"
#include "analysis/measured/MeasuredTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr double kCurveTemperatureStep = 0.5; // K
inline constexpr double kCurveBiasStep = 0.01;       // V

struct FrequencyColumns {
    std::size_t frequency = 0;
    std::size_t capacitance = 1;
    std::optional<std::size_t> temperature;
    std::optional<std::size_t> bias;

    bool operator==(const FrequencyColumns&) const = default;
};

struct FrequencyRow {
    int line;
    double frequencyHz;
    double capacitance; // in the file's unit
};

struct FrequencyCurve {
    std::string name;
    std::optional<double> temperatureK;
    std::optional<double> temperatureSpreadK; // only with a temperature column
    std::optional<double> biasV;
    std::vector<FrequencyRow> rows; // in the file's order
};

struct FrequencyCurves {
    std::string sheet; // the workbook's sheet the curves are of, else empty
    FrequencyColumns columns;
    CapacitanceScale scale;
    std::vector<FrequencyCurve> curves;
    std::vector<int> leftOutLines;
};

// Raises EAdmittanceError when the header names no frequency column, or the frequency column
// holds one value only.
FrequencyCurves FrequencyCurvesOf(const MeasuredTable& table, const FileMetadata& metadata);

// The C–f curves of a file's bytes (ReadImports): a text table, or each sheet of a workbook
// (.xlsx, .ods, .xls) that holds rows, in the workbook's order, its curves named by the sheet
// ("Sheet1" for its one curve, "Sheet1 150 K" when it gives several). A sheet that is no C–f table
// is passed over while another one is; raises the readers' errors, and EAdmittanceError naming
// every sheet's reason when none is.
std::vector<FrequencyCurves> FrequencyCurvesOfFile(std::string_view bytes,
                                                   const std::string& source);

// The curve's points with C in farads (per device, or per cm² when the file's C is).
std::vector<FrequencyPoint> PointsOf(const FrequencyCurve& curve, CapacitanceScale scale);

#pragma once

// From a measured table to curves: which columns hold V and C (and a frequency or temperature),
// in which units, and where one sweep ends and the next begins.

#include "analysis/measured/ColumnHeadings.h"
#include "analysis/measured/FileMetadata.h"
#include "analysis/measured/MeasuredData.h"
#include "analysis/measured/MeasuredTable.h"

#include <optional>
#include <string>
#include <vector>

struct ColumnChoice {
    std::size_t voltage = 0;
    std::size_t capacitance = 1;
    std::optional<std::size_t> frequency;
    std::optional<std::size_t> temperature;

    bool operator==(const ColumnChoice&) const = default;
};

// V and C by their names in the header; when only one is named the other is the first column
// that is neither it nor a frequency or temperature; without names, the first two columns.
//   "Voltage\tCapacitance\tRp [Ohm]" -> 0, 1       "C(pF),V" -> V 1, C 0
//   "VBias,C,G,Freq"                 -> 0, 1, frequency 3
ColumnChoice ChooseColumns(const MeasuredTable& table);

// Whether the header names the chosen V and C columns as such.
bool ColumnsNamed(const MeasuredTable& table, const ColumnChoice& choice);

struct ImportUnits {
    int voltExponent = 0;         // V in the file × 10^this = V in volts
    CapacitanceScale capacitance; // F per device unless the header says otherwise
    int hertzExponent = 0;
    TemperatureScale temperature = TemperatureScale::Kelvin;

    bool operator==(const ImportUnits&) const = default;
};

// The units that the headings of the chosen columns name: "C(pF)" -> pF, "C (F/cm2)" -> F per
// cm², "V (mV)" -> mV, "Freq [kHz]" -> kHz. A column without a unit keeps the default: F per
// device, V, Hz and K, never the units of an earlier file.
ImportUnits UnitsFromHeader(const MeasuredTable& table, const ColumnChoice& choice);

struct MeasuredCurve {
    std::string name;
    std::optional<double> frequencyHz;
    std::optional<double> temperatureK;
    std::vector<MeasuredRow> rows; // V in volts, C in the file's unit
};

struct SweepSplit {
    std::vector<MeasuredCurve> curves;
    std::vector<int> shortRows; // lines of rows without the chosen columns, left out
};

// A new sweep begins after a repeated header, where the frequency or temperature column changes
// (the temperature by more than 0.5 K) and where V jumps back against the direction of the sweep
// by more than twice its largest step so far. The curves are named by the value that tells them
// apart ("1 MHz", "200 kHz"; "300 K"), else numbered from "1". A curve without a frequency or
// temperature column takes the file's metadata.
SweepSplit SplitSweeps(const MeasuredTable& table, const ColumnChoice& choice,
                       const ImportUnits& units, const FileMetadata& metadata);

// "1 MHz", "200 kHz", "50 Hz", "1.5 kHz"
std::string FrequencyText(double hertz);
// "300 K", "77.5 K"
std::string TemperatureText(double kelvin);

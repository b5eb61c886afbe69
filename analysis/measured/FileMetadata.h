#pragma once

// The values a metadata block gives the analysis: the electrode area, the frequency and the
// temperature, in English or Japanese keys, with the unit in the key or after the value.
//
//   "Cell Area (cm²)" "0.57"      -> area 57 mm²
//   "電極面積" "0.785 mm2"          -> area 0.785 mm²
//   "Frequency [Hz]" "1.0E5"      -> 100000 Hz       "周波数" "100 kHz" -> 100000 Hz
//   "Temperature [K]" "293"       -> 293 K           "温度" "25 ℃"     -> 298.15 K
//   "Area" "0.5"                  -> no area: without a unit it could be cm² or mm²
// A frequency without a unit is in Hz, a temperature without one in K. The first entry of each
// kind counts.

#include "analysis/measured/MeasuredTable.h"

#include <optional>
#include <vector>

struct FoundValue {
    double value;
    int line;
};

struct FileMetadata {
    std::optional<FoundValue> areaMm2;
    std::optional<FoundValue> frequencyHz;
    std::optional<FoundValue> temperatureK;
};

FileMetadata RecognisedMetadata(const std::vector<MetadataEntry>& entries, char decimalMark);

// A value with the unit written after it: ("1.0E5", '.') -> {1e5, ""}, ("100 kHz") -> {100, "kHz"}.
std::optional<std::pair<double, std::string>> ValueAndUnit(std::string_view text, char decimalMark);

#pragma once

// The values a metadata block gives the analysis: the electrode area, the frequency and the
// temperature, in English or Japanese keys (or a key's last word: "LCR measurement frequency"),
// with the unit in the key or after the value.
//
//   "Cell Area (cm²)" "0.57"      -> area 57 mm²
//   "電極面積" "0.785 mm2"          -> area 0.785 mm²
//   "Frequency [Hz]" "1.0E5"      -> 100000 Hz       "周波数" "100 kHz" -> 100000 Hz
//   "Temperature [K]" "293"       -> 293 K           "温度" "25 ℃"     -> 298.15 K
//   "Area" "0.5"                  -> no area: without a unit it could be cm² or mm²
//   "Area [mm2]" "1,5" in a "." file -> 1.5 mm²: unambiguously a decimal comma
//   "Area [mm2]" "1,500", "1.5.2", "2e", "1.5e-2x" -> unread: not wholly a number
//   "Temperature [°C]" "-300", "Frequency [GHz]" "1e300" -> unread: below 0 K, not finite
// A value is a number only when the whole of it reads as one, in the file's decimal mark or
// unambiguously the other (one mark, not followed by three digits), followed at most by a unit
// of its kind. A frequency without a unit is in Hz, a temperature without one in K. The first
// entry of each kind that reads counts; the others of its kind that do not read are unread.

#include "analysis/measured/MeasuredTable.h"

#include <optional>
#include <string>
#include <vector>

struct FoundValue {
    double value;
    int line;
};

enum class MetadataKind { Area, Frequency, Temperature };

enum class UnreadReason {
    NoNumber,    // not wholly a number of the kind's unit
    BeyondRange, // not finite in mm², Hz or K
    NotPositive, // an area or frequency of 0 or less, a temperature at or below 0 K
};

// An entry whose key names an area, a frequency or a temperature but whose value does not read.
struct UnreadValue {
    MetadataKind kind;
    int line;
    std::string value;
    UnreadReason reason = UnreadReason::NoNumber;
};

struct FileMetadata {
    std::optional<FoundValue> areaMm2;
    std::optional<FoundValue> frequencyHz;
    std::optional<FoundValue> temperatureK;
    std::vector<UnreadValue> unread;
};

FileMetadata RecognisedMetadata(const std::vector<MetadataEntry>& entries, char decimalMark);

// A value with the unit written after it: ("1.0E5", '.') -> {1e5, ""}, ("100 kHz") -> {100, "kHz"},
// ("1,5", '.') -> {1.5, ""}; none unless the number is the whole of what comes before the unit.
std::optional<std::pair<double, std::string>> ValueAndUnit(std::string_view text, char decimalMark);

// "電極面積", "周波数", "温度"
std::string MetadataKindName(MetadataKind kind);

// "メタデータの電極面積「1.5.2」(3 行目) を数として読めません", "…「1e307」(1 行目) は倍精度の
// 範囲を超えています", "…の温度「-300」(2 行目) は 0 K 以下です"
std::string UnreadValueText(const UnreadValue& unread);

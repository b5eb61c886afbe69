#include "analysis/measured/FileMetadata.h"

#include "analysis/measured/ColumnHeadings.h"
#include "analysis/measured/TextPieces.h"

namespace {

// The unit in the key when there is one, else the one after the value.
std::string_view UnitOf(const Heading& key, const std::string& valueUnit) {
    return key.unit.empty() ? std::string_view(valueUnit) : std::string_view(key.unit);
}

} // namespace

std::optional<std::pair<double, std::string>> ValueAndUnit(std::string_view text,
                                                           char decimalMark) {
    text = TrimBlanks(text);
    if (text.empty()) {
        return std::nullopt;
    }
    // The longest beginning that reads as a number; the rest is the unit.
    const std::size_t end = text.find_first_not_of("0123456789+-.,eE");
    for (std::size_t length = end == std::string_view::npos ? text.size() : end; length > 0;
         --length) {
        if (const std::optional<double> value =
                ReadTableNumber(text.substr(0, length), decimalMark)) {
            return std::pair{*value, std::string(TrimBlanks(text.substr(length)))};
        }
    }
    return std::nullopt;
}

FileMetadata RecognisedMetadata(const std::vector<MetadataEntry>& entries, char decimalMark) {
    FileMetadata found;
    for (const MetadataEntry& entry : entries) {
        const Heading key = SplitHeading(entry.key);
        const auto reading = ValueAndUnit(entry.value, decimalMark);
        if (!reading) {
            continue;
        }
        const auto& [value, valueUnit] = *reading;
        const std::string_view unit = UnitOf(key, valueUnit);
        switch (RoleOfName(key.name)) {
        case ColumnRole::Area:
            if (const auto exponent = SquareMillimetreExponent(unit);
                exponent && !found.areaMm2 && value > 0.0) {
                found.areaMm2 = FoundValue{TimesPowerOfTen(value, *exponent), entry.line};
            }
            break;
        case ColumnRole::Frequency:
            if (const auto exponent = unit.empty() ? std::optional(0) : HertzExponent(unit);
                exponent && !found.frequencyHz) {
                found.frequencyHz = FoundValue{TimesPowerOfTen(value, *exponent), entry.line};
            }
            break;
        case ColumnRole::Temperature:
            if (const auto scale = unit.empty() ? std::optional(TemperatureScale::Kelvin)
                                                : TemperatureScaleOf(unit);
                scale && !found.temperatureK) {
                found.temperatureK = FoundValue{InKelvin(value, *scale), entry.line};
            }
            break;
        default:
            break;
        }
    }
    return found;
}

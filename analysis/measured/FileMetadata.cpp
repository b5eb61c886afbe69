#include "analysis/measured/FileMetadata.h"

#include "analysis/measured/ColumnHeadings.h"
#include "analysis/measured/RowReader.h"
#include "analysis/measured/TextPieces.h"

#include <cmath>

namespace {

constexpr double kAbsoluteZero = 0.0; // K; and the least area or frequency

// The unit after the value when there is one, else the one in the key.
std::string_view UnitOf(const Heading& key, const std::string& valueUnit) {
    return valueUnit.empty() ? std::string_view(key.unit) : std::string_view(valueUnit);
}

// Whether text read under the other mark is unambiguous: exactly one mark, and not a group of
// three digits after it, which a thousands separator would also give ("1,500").
bool UnambiguousUnderOtherMark(std::string_view number, char otherMark) {
    const std::size_t mark = number.find(otherMark);
    if (mark == std::string_view::npos || number.find(otherMark, mark + 1) != number.npos) {
        return false;
    }
    std::size_t digits = 0;
    while (mark + 1 + digits < number.size() && number[mark + 1 + digits] >= '0' &&
           number[mark + 1 + digits] <= '9') {
        ++digits;
    }
    return digits != 3;
}

std::optional<double> WholeNumber(std::string_view number, char decimalMark) {
    if (const std::optional<double> value = ReadTableNumber(number, decimalMark)) {
        return value;
    }
    const char otherMark = decimalMark == '.' ? ',' : '.';
    if (UnambiguousUnderOtherMark(number, otherMark)) {
        return ReadTableNumber(number, otherMark);
    }
    return std::nullopt;
}

// The value in mm², Hz or K under the key's or the value's unit: none when the unit is of
// another kind; why not when it is out of range.
std::optional<double> ValueOfKind(MetadataKind kind, double value, std::string_view unit,
                                  UnreadReason& why) {
    std::optional<double> converted;
    switch (kind) {
    case MetadataKind::Area:
        if (const auto exponent = SquareMillimetreExponent(unit)) {
            converted = TimesPowerOfTen(value, *exponent);
        }
        break;
    case MetadataKind::Frequency:
        if (const auto exponent = unit.empty() ? std::optional(0) : HertzExponent(unit)) {
            converted = TimesPowerOfTen(value, *exponent);
        }
        break;
    case MetadataKind::Temperature:
        if (const auto scale =
                unit.empty() ? std::optional(TemperatureScale::Kelvin) : TemperatureScaleOf(unit)) {
            converted = InKelvin(value, *scale);
        }
        break;
    }
    why = UnreadReason::NoNumber;
    if (!converted) {
        return std::nullopt;
    }
    if (!std::isfinite(*converted)) {
        why = UnreadReason::BeyondRange;
        return std::nullopt;
    }
    if (!(*converted > kAbsoluteZero)) {
        why = UnreadReason::NotPositive;
        return std::nullopt;
    }
    return converted;
}

std::optional<MetadataKind> KindOfKey(std::string_view name) {
    switch (RoleOfKey(name)) {
    case ColumnRole::Area:
        return MetadataKind::Area;
    case ColumnRole::Frequency:
        return MetadataKind::Frequency;
    case ColumnRole::Temperature:
        return MetadataKind::Temperature;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<std::pair<double, std::string>> ValueAndUnit(std::string_view text,
                                                           char decimalMark) {
    text = TrimBlanks(text);
    // The number is the run of number characters at the start; the rest is the unit.
    std::size_t end = text.find_first_not_of("0123456789+-.,eE");
    end = end == std::string_view::npos ? text.size() : end;
    const std::optional<double> value =
        end == 0 ? std::nullopt : WholeNumber(text.substr(0, end), decimalMark);
    if (!value) {
        return std::nullopt;
    }
    return std::pair{*value, std::string(TrimBlanks(text.substr(end)))};
}

FileMetadata RecognisedMetadata(const std::vector<MetadataEntry>& entries, char decimalMark) {
    FileMetadata found;
    for (const MetadataEntry& entry : entries) {
        const Heading key = SplitHeading(entry.key);
        const std::optional<MetadataKind> kind = KindOfKey(key.name);
        if (!kind || entry.value.empty()) {
            continue;
        }
        std::optional<FoundValue>& slot = *kind == MetadataKind::Area        ? found.areaMm2
                                          : *kind == MetadataKind::Frequency ? found.frequencyHz
                                                                             : found.temperatureK;
        std::optional<double> value;
        UnreadReason why = UnreadReason::NoNumber;
        if (const auto reading = ValueAndUnit(entry.value, decimalMark)) {
            const auto& [number, valueUnit] = *reading;
            const std::string_view unit = UnitOf(key, valueUnit);
            // An area without any unit is left alone, not worth a word: it may be in cm² or
            // mm², and the user gives S anyway.
            if (*kind == MetadataKind::Area && unit.empty()) {
                continue;
            }
            value = ValueOfKind(*kind, number, unit, why);
        }
        if (!value) {
            found.unread.push_back({*kind, entry.line, entry.value, why});
        } else if (!slot) {
            slot = FoundValue{*value, entry.line};
        }
    }
    return found;
}

std::string MetadataKindName(MetadataKind kind) {
    switch (kind) {
    case MetadataKind::Area:
        return "電極面積";
    case MetadataKind::Frequency:
        return "周波数";
    case MetadataKind::Temperature:
        return "温度";
    }
    return "値";
}

std::string UnreadValueText(const UnreadValue& unread) {
    const std::string what = "メタデータの" + MetadataKindName(unread.kind) + "「" +
                             EscapedExcerpt(unread.value) + "」(" + std::to_string(unread.line) +
                             " 行目) ";
    switch (unread.reason) {
    case UnreadReason::NoNumber:
        return what + "を数として読めません";
    case UnreadReason::BeyondRange:
        return what + "は倍精度の範囲を超えています";
    case UnreadReason::NotPositive:
        return what + (unread.kind == MetadataKind::Temperature ? "は 0 K 以下です"
                                                                : "は正の数ではありません");
    }
    return what + "を数として読めません";
}

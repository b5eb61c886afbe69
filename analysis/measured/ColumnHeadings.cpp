#include "analysis/measured/ColumnHeadings.h"

#include "analysis/measured/TextPieces.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace {

constexpr double kCelsiusZero = 273.15;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Lower-case ASCII, the usual spellings of "²", "⁻", "µ" and "°" in ASCII, and none of the
// characters that only space a name or a unit.
std::string Normalised(std::string_view text, std::string_view dropped) {
    std::string result;
    for (const char character : text) {
        if (dropped.find(character) != std::string_view::npos) {
            continue;
        }
        result += character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                                       : character;
    }
    for (const auto& [from, to] :
         std::array<std::pair<std::string_view, std::string_view>, 9>{{{"²", "2"},
                                                                       {"⁻", "-"},
                                                                       {"µ", "u"},
                                                                       {"μ", "u"},
                                                                       {"℃", "°c"},
                                                                       {"·", ""},
                                                                       {"×", ""},
                                                                       {"　", ""},
                                                                       {"deg", "°"}}}) {
        ReplaceAll(result, from, to);
    }
    return result;
}

std::string UnitKey(std::string_view unit) {
    return Normalised(TrimBlanks(unit), " \t^*_");
}

bool OneOf(std::string_view key, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (key == name) {
            return true;
        }
    }
    return false;
}

bool IsAnyUnit(std::string_view unit) {
    return CapacitanceScaleOf(unit) || VoltExponent(unit) || HertzExponent(unit) ||
           SquareMillimetreExponent(unit) || TemperatureScaleOf(unit) ||
           OneOf(UnitKey(unit), {"ohm", "Ω", "s", "a", "ms", "us", "ns", "%", "deg", "°"});
}

} // namespace

Heading SplitHeading(std::string_view heading) {
    heading = TrimBlanks(heading);
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kBrackets{
        {{"(", ")"}, {"[", "]"}, {"（", "）"}, {"［", "］"}}};
    for (const auto& [open, close] : kBrackets) {
        const std::size_t start = heading.find(open);
        if (start == std::string_view::npos || start == 0) {
            continue;
        }
        std::string_view unit = heading.substr(start + open.size());
        const std::size_t end = unit.rfind(close);
        if (end != std::string_view::npos) {
            unit = unit.substr(0, end);
        }
        return {std::string(TrimBlanks(heading.substr(0, start))), std::string(TrimBlanks(unit))};
    }
    const std::size_t slash = heading.find('/');
    if (slash != std::string_view::npos && slash > 0 && IsAnyUnit(heading.substr(slash + 1))) {
        return {std::string(TrimBlanks(heading.substr(0, slash))),
                std::string(TrimBlanks(heading.substr(slash + 1)))};
    }
    for (const char mark : {' ', '\t', '_'}) {
        const std::size_t at = heading.find(mark);
        if (at != std::string_view::npos && at > 0 && IsAnyUnit(heading.substr(at + 1))) {
            return {std::string(TrimBlanks(heading.substr(0, at))),
                    std::string(TrimBlanks(heading.substr(at + 1)))};
        }
    }
    return {std::string(heading), {}};
}

ColumnRole RoleOfName(std::string_view name) {
    const std::string key = Normalised(TrimBlanks(name), " \t_-.");
    if (OneOf(key, {"v", "voltage", "bias", "vbias", "biasvoltage", "vg", "vgate", "gatevoltage",
                    "vdc", "dcbias", "vb", "vapplied", "appliedvoltage", "電圧", "バイアス",
                    "バイアス電圧", "印加電圧", "ゲート電圧"})) {
        return ColumnRole::Voltage;
    }
    if (OneOf(key, {"c", "cp", "cs", "cap", "capacitance", "cpar", "cser", "cparallel", "cseries",
                    "容量", "静電容量", "キャパシタンス", "電気容量"})) {
        return ColumnRole::Capacitance;
    }
    if (OneOf(key, {"f", "freq", "frequency", "周波数", "測定周波数"})) {
        return ColumnRole::Frequency;
    }
    if (OneOf(key, {"t", "temp", "temperature", "温度", "測定温度"})) {
        return ColumnRole::Temperature;
    }
    if (OneOf(key, {"area", "cellarea", "electrodearea", "devicearea", "contactarea", "gatearea",
                    "電極面積", "面積", "素子面積"})) {
        return ColumnRole::Area;
    }
    return ColumnRole::Other;
}

std::optional<CapacitanceScale> CapacitanceScaleOf(std::string_view unit) {
    std::string key = UnitKey(unit);
    CapacitanceScale scale;
    for (const std::string_view perArea : {"/cm2", "cm-2", "/cm^2", "percm2"}) {
        if (key.size() > perArea.size() && key.ends_with(perArea)) {
            key.resize(key.size() - perArea.size());
            scale.basis = CapacitanceBasis::PerSquareCentimetre;
            break;
        }
    }
    if (key == "f") {
        scale.unit = CapacitanceUnit::Farad;
    } else if (key == "uf") {
        scale.unit = CapacitanceUnit::Microfarad;
    } else if (key == "nf") {
        scale.unit = CapacitanceUnit::Nanofarad;
    } else if (key == "pf") {
        scale.unit = CapacitanceUnit::Picofarad;
    } else {
        return std::nullopt;
    }
    return scale;
}

std::optional<int> VoltExponent(std::string_view unit) {
    const std::string key = UnitKey(unit);
    if (key == "v") {
        return 0;
    }
    if (key == "mv") {
        return -3;
    }
    return std::nullopt;
}

std::optional<int> HertzExponent(std::string_view unit) {
    const std::string key = UnitKey(unit);
    // No C–V meter measures at millihertz, so "mHz" is the common misspelling of MHz.
    if (key == "hz") {
        return 0;
    }
    if (key == "khz") {
        return 3;
    }
    if (key == "mhz") {
        return 6;
    }
    if (key == "ghz") {
        return 9;
    }
    return std::nullopt;
}

std::optional<int> SquareMillimetreExponent(std::string_view unit) {
    const std::string key = UnitKey(unit);
    if (key == "mm2") {
        return 0;
    }
    if (key == "cm2") {
        return 2;
    }
    if (key == "m2") {
        return 6;
    }
    if (key == "um2") {
        return -6;
    }
    return std::nullopt;
}

double TimesPowerOfTen(double value, int exponent) {
    if (exponent == 0 || !std::isfinite(value)) {
        return value;
    }
    char buffer[48];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, written.ptr);
    const std::size_t mark = text.find('e');
    int ownExponent = 0;
    std::from_chars(text.data() + mark + (text[mark + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    ownExponent);
    const std::string shifted =
        std::string(text.substr(0, mark)) + "e" + std::to_string(ownExponent + exponent);
    double result = 0.0;
    const auto read = std::from_chars(shifted.data(), shifted.data() + shifted.size(), result);
    if (read.ec == std::errc::result_out_of_range) {
        return value * std::pow(10.0, exponent); // beyond the range: inf or 0 as arithmetic gives
    }
    return result;
}

std::optional<TemperatureScale> TemperatureScaleOf(std::string_view unit) {
    const std::string key = UnitKey(unit);
    if (key == "k") {
        return TemperatureScale::Kelvin;
    }
    if (key == "°c" || key == "c" || key == "°") {
        return TemperatureScale::Celsius;
    }
    return std::nullopt;
}

double InKelvin(double value, TemperatureScale scale) {
    return scale == TemperatureScale::Celsius ? value + kCelsiusZero : value;
}

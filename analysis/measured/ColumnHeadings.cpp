#include "analysis/measured/ColumnHeadings.h"

#include "analysis/measured/TextPieces.h"
#include "platform/DecimalTexts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <span>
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

bool IsTimeUnit(std::string_view unit) {
    return OneOf(UnitKey(unit), {"s", "ms", "us", "ns", "ks", "min", "h", "sec"});
}

bool IsAnyUnit(std::string_view unit) {
    return CapacitanceScaleOf(unit) || VoltExponent(unit) || HertzExponent(unit) ||
           SquareMillimetreExponent(unit) || TemperatureScaleOf(unit) || IsTimeUnit(unit) ||
           OneOf(UnitKey(unit), {"ohm", "Ω", "a", "ma", "ua", "%", "deg", "°"});
}

// Where " vs" begins a reference electrode in a heading or unit ("E vs RHE", "V vs. SCE").
std::size_t ReferenceStart(std::string_view text) {
    for (std::size_t at = text.find(' '); at != std::string_view::npos;
         at = text.find(' ', at + 1)) {
        const std::string_view rest = text.substr(at + 1);
        if (rest.size() >= 2 && (rest[0] == 'v' || rest[0] == 'V') &&
            (rest[1] == 's' || rest[1] == 'S') &&
            (rest.size() == 2 || rest[2] == ' ' || rest[2] == '.')) {
            return at;
        }
    }
    return std::string_view::npos;
}

std::string_view WithoutReference(std::string_view text) {
    return TrimBlanks(text.substr(0, ReferenceStart(text)));
}

// A name as RoleOfName compares it.
std::string NameKey(std::string_view name) {
    return Normalised(WithoutReference(TrimBlanks(name)), " \t_-.<>");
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

namespace {

bool IsVoltageKey(std::string_view key) {
    return OneOf(key, {"v",
                       "voltage",
                       "bias",
                       "vbias",
                       "biasvoltage",
                       "vg",
                       "vgate",
                       "gatevoltage",
                       "vdc",
                       "dcbias",
                       "vb",
                       "vapplied",
                       "vmeasured",
                       "vmeas",
                       "vnominal",
                       "vset",
                       "e",
                       "ewe",
                       "ecell",
                       "potential",
                       "electrodepotential",
                       "u",
                       "電圧",
                       "バイアス",
                       "バイアス電圧",
                       "印加電圧",
                       "ゲート電圧",
                       "電位",
                       "測定電圧",
                       "設定電圧"});
}

} // namespace

ColumnRole RoleOfName(std::string_view name) {
    const std::string key = NameKey(name);
    // A qualifier before a voltage's name: "Measured Voltage", "Nominal V", "Applied potential".
    std::string_view unqualified = key;
    for (const std::string_view qualifier :
         {"measured", "meas", "nominal", "set", "target", "applied", "programmed"}) {
        if (unqualified.size() > qualifier.size() && unqualified.starts_with(qualifier)) {
            unqualified.remove_prefix(qualifier.size());
            break;
        }
    }
    if (IsVoltageKey(key) || IsVoltageKey(unqualified)) {
        return ColumnRole::Voltage;
    }
    if (OneOf(key, {"c", "cp", "cs", "cap", "capacitance", "cpar", "cser", "cparallel", "cseries",
                    "容量", "静電容量", "キャパシタンス", "電気容量"})) {
        return ColumnRole::Capacitance;
    }
    if (OneOf(key, {"time", "elapsedtime", "timestamp", "date", "datetime", "時間", "時刻",
                    "経過時間", "日時"})) {
        return ColumnRole::Time;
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

ColumnRole RoleOfHeading(const Heading& heading) {
    if (IsTimeUnit(heading.unit) || (TrimBlanks(heading.name) == "t" && heading.unit.empty())) {
        return ColumnRole::Time;
    }
    const ColumnRole role = RoleOfName(heading.name);
    // "Measured V" splits as a qualifier and its unit.
    if (role == ColumnRole::Other && VoltExponent(heading.unit) &&
        OneOf(NameKey(heading.name), {"measured", "meas", "nominal", "set", "target", "applied"})) {
        return ColumnRole::Voltage;
    }
    return role;
}

int PreferenceOf(std::string_view name) {
    const std::string key = NameKey(name);
    if (key.find("measured") != std::string::npos || key.find("meas") != std::string::npos ||
        key == "測定電圧" || OneOf(key, {"cp", "cpar", "cparallel"})) {
        return 2;
    }
    if (key.find("nominal") != std::string::npos || key.starts_with("set") || key == "vset" ||
        key == "設定電圧" || OneOf(key, {"cs", "cser", "cseries"})) {
        return 0;
    }
    return 1;
}

ColumnRole RoleOfKey(std::string_view key) {
    const ColumnRole whole = RoleOfName(key);
    if (whole != ColumnRole::Other) {
        return whole;
    }
    const std::string_view trimmed = TrimBlanks(key);
    const std::size_t space = trimmed.find_last_of(" \t");
    return space == std::string_view::npos ? whole : RoleOfName(trimmed.substr(space + 1));
}

bool NamesPotential(const Heading& heading) {
    return OneOf(NameKey(heading.name), {"e", "ewe", "ecell", "potential", "electrodepotential",
                                         "appliedpotential", "u", "電位"}) ||
           !ReferenceOfHeading(heading).empty();
}

std::string ReferenceOfHeading(const Heading& heading) {
    for (const std::string_view text :
         {std::string_view(heading.unit), std::string_view(heading.name)}) {
        const std::size_t at = ReferenceStart(text);
        if (at != std::string_view::npos) {
            std::string_view reference = TrimBlanks(text.substr(at + 3));
            if (reference.starts_with('.')) {
                reference = TrimBlanks(reference.substr(1));
            }
            return std::string(reference);
        }
    }
    return {};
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
    const std::string key = UnitKey(WithoutReference(unit));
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

std::optional<LossKind> LossKindOfName(std::string_view name) {
    const std::string key = NameKey(name);
    if (OneOf(key, {"g", "gp", "conductance", "parallelconductance", "コンダクタンス"})) {
        return LossKind::Conductance;
    }
    if (OneOf(key, {"rp", "rpar", "rparallel", "parallelresistance"})) {
        return LossKind::ParallelResistance;
    }
    if (OneOf(key, {"d", "df", "dissipation", "dissipationfactor", "tanδ", "tand", "tandelta",
                    "lossfactor", "損失係数", "誘電正接"})) {
        return LossKind::Dissipation;
    }
    if (OneOf(key, {"rs", "rser", "rseries", "esr", "seriesresistance"})) {
        return LossKind::SeriesResistance;
    }
    return std::nullopt;
}

std::optional<int> LossExponent(LossKind kind, std::string_view unit) {
    const std::string key = UnitKey(unit);
    if (key.empty()) {
        return 0;
    }
    if (kind == LossKind::Dissipation) {
        return std::nullopt;
    }
    // The key is lower-case, so "MΩ" and "mΩ" are one: a C–V file's R_p or R_s is megaohms.
    const bool conductance = kind == LossKind::Conductance;
    constexpr std::array<std::string_view, 2> kSiemens{"s", "siemens"};
    constexpr std::array<std::string_view, 3> kOhms{"ohm", "ohms", "Ω"};
    const std::span<const std::string_view> symbols =
        conductance ? std::span<const std::string_view>(kSiemens)
                    : std::span<const std::string_view>(kOhms);
    for (const auto& [prefix, exponent] : std::array<std::pair<std::string_view, int>, 6>{
             {{"", 0}, {"k", 3}, {"m", conductance ? -3 : 6}, {"u", -6}, {"n", -9}, {"g", 9}}}) {
        for (const std::string_view symbol : symbols) {
            if (key.size() == prefix.size() + symbol.size() && key.starts_with(prefix) &&
                key.ends_with(symbol)) {
                return exponent;
            }
        }
    }
    return std::nullopt;
}

CapacitanceCircuit CircuitOfName(std::string_view name) {
    return OneOf(NameKey(name), {"cs", "cser", "cseries"}) ? CapacitanceCircuit::Series
                                                           : CapacitanceCircuit::Parallel;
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
    if (scale == TemperatureScale::Kelvin || !std::isfinite(value)) {
        return value;
    }
    // Rounded to the decimals of the value and of 273.15, as a sum written by hand is.
    const std::string text = ShortestText(value);
    const std::size_t point = text.find('.');
    if (text.find('e') != std::string::npos) {
        return value + kCelsiusZero;
    }
    const int decimals =
        std::max(2, point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1));
    const std::string sum = FixedText(value + kCelsiusZero, decimals);
    double kelvin = 0.0;
    std::from_chars(sum.data(), sum.data() + sum.size(), kelvin);
    return kelvin;
}

#pragma once

// What the names in a header and in metadata keys say: the quantity and the unit.
//
//   SplitHeading("C(pF)")              -> {"C", "pF"}
//   SplitHeading("Capacitance [nF]")   -> {"Capacitance", "nF"}
//   SplitHeading("Cp F cm-2")          -> {"Cp", "F cm-2"}
//   SplitHeading("Rp [Ohm]")           -> {"Rp", "Ohm"}
//   SplitHeading("VBias")              -> {"VBias", ""}
//   RoleOfName("VBias") -> Voltage; RoleOfName("容量") -> Capacitance; RoleOfName("Rp") -> Other
//   CapacitanceScaleOf("F/cm2") -> F per cm²; ("µF") -> µF per device; ("Ohm") -> none
//   VoltExponent("mV") -> −3      HertzExponent("kHz") -> 3      SquareMillimetreExponent("cm²") ->
//   2

#include "analysis/measured/MeasuredData.h"

#include <optional>
#include <string>
#include <string_view>

struct Heading {
    std::string name;
    std::string unit; // empty when the heading names none
};

Heading SplitHeading(std::string_view heading);

enum class ColumnRole { Voltage, Capacitance, Frequency, Temperature, Area, Other };

// By name, whatever the case, spaces or "_"; English and Japanese spellings.
ColumnRole RoleOfName(std::string_view name);

struct CapacitanceScale {
    CapacitanceUnit unit = CapacitanceUnit::Farad;
    CapacitanceBasis basis = CapacitanceBasis::PerDevice;

    bool operator==(const CapacitanceScale&) const = default;
};

std::optional<CapacitanceScale> CapacitanceScaleOf(std::string_view unit);
// The power of ten from the unit to V, Hz or mm²: every such unit is a decimal multiple.
std::optional<int> VoltExponent(std::string_view unit);             // V, mV
std::optional<int> HertzExponent(std::string_view unit);            // Hz, kHz, MHz, GHz
std::optional<int> SquareMillimetreExponent(std::string_view unit); // mm², cm², m², µm²

// value × 10^exponent rounded once, as if the decimal point of the value's shortest text had been
// moved: (0.57, 2) -> 57 exactly, where 0.57 * 100 gives 56.99999999999999.
double TimesPowerOfTen(double value, int exponent);

enum class TemperatureScale { Kelvin, Celsius };
std::optional<TemperatureScale> TemperatureScaleOf(std::string_view unit); // K, °C, ℃, degC
double InKelvin(double value, TemperatureScale scale);

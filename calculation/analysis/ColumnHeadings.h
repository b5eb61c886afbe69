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
//   VoltsPerUnit("mV") -> 0.001     HertzPerUnit("kHz") -> 1000     SquareMillimetresPerUnit("cm²") -> 100

#include "calculation/analysis/MeasuredData.h"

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
std::optional<double> VoltsPerUnit(std::string_view unit);   // V, mV
std::optional<double> HertzPerUnit(std::string_view unit);   // Hz, kHz, MHz, GHz
std::optional<double> SquareMillimetresPerUnit(std::string_view unit); // mm², cm², m², µm²

enum class TemperatureScale { Kelvin, Celsius };
std::optional<TemperatureScale> TemperatureScaleOf(std::string_view unit); // K, °C, ℃, degC
double InKelvin(double value, TemperatureScale scale);

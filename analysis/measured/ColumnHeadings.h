#pragma once

// What the names in a header and in metadata keys say: the quantity and the unit.
//
//   SplitHeading("C(pF)")              -> {"C", "pF"}
//   SplitHeading("Capacitance [nF]")   -> {"Capacitance", "nF"}
//   SplitHeading("Cp F cm-2")          -> {"Cp", "F cm-2"}
//   SplitHeading("Rp [Ohm]")           -> {"Rp", "Ohm"}
//   SplitHeading("VBias")              -> {"VBias", ""}
//   RoleOfName("VBias") -> Voltage; RoleOfName("容量") -> Capacitance; RoleOfName("Rp") -> Other
//   RoleOfName("Ewe"), ("<Ewe>"), ("E vs RHE"), ("Potential"), ("U") -> Voltage
//   RoleOfHeading({"t", "s"}) -> Time; ({"t", ""}) -> Time; ({"T", ""}) -> Temperature
//   PreferenceOf("Measured Voltage") 2 > ("V") 1 > ("Nominal Voltage") 0; Cp 2 > C 1 > Cs 0
//   RoleOfKey("LCR measurement frequency") -> Frequency; ("Electrode surface area") -> Area
//   ReferenceOfHeading({"E", "V vs Ag/AgCl"}) -> "Ag/AgCl"; ({"E vs RHE", "V"}) -> "RHE"
//   LossKindOfName("G"), ("Gp"), ("Conductance") -> Conductance; ("Rp") -> ParallelResistance;
//   ("D"), ("DF"), ("tan δ"), ("Dissipation") -> Dissipation; ("Rs"), ("ESR") -> SeriesResistance
//   LossExponent(Conductance, "mS") -> −3; (ParallelResistance, "kΩ") -> 3; (Dissipation, "") -> 0
//   CircuitOfName("Cs") -> Series; ("Cp"), ("C") -> Parallel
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

enum class ColumnRole { Voltage, Capacitance, Frequency, Temperature, Area, Time, Other };

// By name, whatever the case, spaces, "_" or "<>"; English and Japanese spellings; electrode
// potentials are voltages, and a reference named after "vs" is left out ("E vs RHE" is E).
ColumnRole RoleOfName(std::string_view name);

// By name and unit: a column in a time unit (s, ms, min, h) is a time whatever its name, and so
// is a lower-case "t" alone, the usual symbol beside "T" for a temperature.
ColumnRole RoleOfHeading(const Heading& heading);

// How well a name fits its role when two columns have it: the measured voltage before a plain
// one before a set (nominal) one; Cp, the usual model of a reverse-biased junction, before a
// plain C before Cs.
int PreferenceOf(std::string_view name);

// A metadata key's role: the whole key's, else its last word's.
ColumnRole RoleOfKey(std::string_view key);

// Whether a voltage heading names an electrode's potential (E, Ewe, Potential, U, 電位, or a
// reference after "vs") rather than a device's bias.
bool NamesPotential(const Heading& heading);

// The reference electrode a voltage heading names after "vs", as written; empty when none.
std::string ReferenceOfHeading(const Heading& heading);

struct CapacitanceScale {
    CapacitanceUnit unit = CapacitanceUnit::Farad;
    CapacitanceBasis basis = CapacitanceBasis::PerDevice;

    bool operator==(const CapacitanceScale&) const = default;
};

std::optional<CapacitanceScale> CapacitanceScaleOf(std::string_view unit);
// The power of ten from the unit to V, Hz or mm²: every such unit is a decimal multiple.
std::optional<int> VoltExponent(std::string_view unit);             // V, mV; "V vs SCE"
std::optional<int> HertzExponent(std::string_view unit);            // Hz, kHz, MHz, GHz
std::optional<int> SquareMillimetreExponent(std::string_view unit); // mm², cm², m², µm²

// value × 10^exponent rounded once, as if the decimal point of the value's shortest text had been
// moved: (0.57, 2) -> 57 exactly, where 0.57 * 100 gives 56.99999999999999.
double TimesPowerOfTen(double value, int exponent);

// A loss column by its name; none for any other name.
std::optional<LossKind> LossKindOfName(std::string_view name);
// The power of ten from the unit to S or Ω; an empty unit is S or Ω (or D, which takes no unit);
// none for any other unit.
std::optional<int> LossExponent(LossKind kind, std::string_view unit);
// The circuit a C column's name names: C_s (Cs, Cser, Cseries) is Series, any other Parallel.
CapacitanceCircuit CircuitOfName(std::string_view name);

enum class TemperatureScale { Kelvin, Celsius };
std::optional<TemperatureScale> TemperatureScaleOf(std::string_view unit); // K, °C, ℃, degC
// A Celsius value plus 273.15, rounded to the decimals of both: -20 -> 253.15 (not
// 253.14999999999998), 25.25 -> 298.4.
double InKelvin(double value, TemperatureScale scale);

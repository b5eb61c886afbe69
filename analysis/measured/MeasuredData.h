#pragma once

#include <limits>

// One measured point as the fit uses it: SI units, C per device.
struct MeasuredPoint {
    double voltage;     // V
    double capacitance; // F
};

// A row as the file gives it: V in volts, C in the unit of the file, with its line number, and
// the loss column's value in SI units (S, Ω, or D as it is); NaN where the row or file has none.
struct MeasuredRow {
    int line;
    double voltage;
    double capacitance;
    double loss = std::numeric_limits<double>::quiet_NaN();
};

enum class CapacitanceUnit { Farad, Microfarad, Nanofarad, Picofarad };

// Whether the file's C is that of the whole device or per cm² of electrode (then S applies).
enum class CapacitanceBasis { PerDevice, PerSquareCentimetre };

// How the voltage of a file is written: a device's bias, or an electrode's potential against a
// reference (analysis/fit/Polarity.h says which way 1/C² then runs for each doping).
enum class VoltageConvention { Device, Electrode };

// The doping of the layer that the capacitance depletes: N_D for n-type, N_A for p-type.
enum class Polarity { N, P };

// What a loss column holds: G (S), R_p (Ω) beside a C_p; D (tan δ) beside either; R_s (Ω) beside
// a C_s.
enum class LossKind { Conductance, ParallelResistance, Dissipation, SeriesResistance };

// Which equivalent circuit the file's C belongs to: C_p ∥ G, or C_s in series with R_s.
enum class CapacitanceCircuit { Parallel, Series };

#pragma once

// One measured point as the fit uses it: SI units, C per device.
struct MeasuredPoint {
    double voltage;     // V
    double capacitance; // F
};

// A row as the file gives it: V in volts, C in the unit of the file, with its line number.
struct MeasuredRow {
    int line;
    double voltage;
    double capacitance;
};

enum class CapacitanceUnit { Farad, Microfarad, Nanofarad, Picofarad };

// Whether the file's C is that of the whole device or per cm² of electrode (then S applies).
enum class CapacitanceBasis { PerDevice, PerSquareCentimetre };

// How the voltage of a file is written: a device's bias, or an electrode's potential against a
// reference (analysis/fit/Polarity.h says which way 1/C² then runs for each doping).
enum class VoltageConvention { Device, Electrode };

// The doping of the layer that the capacitance depletes: N_D for n-type, N_A for p-type.
enum class Polarity { N, P };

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

#pragma once

// One measured point as the fit uses it: SI units, C per device.
struct MeasuredPoint {
    double voltage;     // V
    double capacitance; // F
};

enum class CapacitanceUnit { Farad, Microfarad, Nanofarad, Picofarad };

// Whether the file's C is that of the whole device or per cm² of electrode (then S applies).
enum class CapacitanceBasis { PerDevice, PerSquareCentimetre };

#pragma once

// The Mott–Schottky relation of a one-sided junction with a uniform donor density, in SI units:
//   1/C² = 2 (V_d − V) / (q ε0 ε_r N_D S²),   C = S (q ε0 ε_r N_D / (2 (V_d − V)))^½
// N_D is given in cm⁻³ and S in mm², as the main window has them; C is in F per device.

#include "analysis/fit/PhysicalConstants.h"

#include <vector>

struct DeviceConstants {
    double relativePermittivity = 0.0; // ε_r
    double areaMm2 = 0.0;              // S in mm²
};

struct JunctionValues {
    double donorDensity = 0.0;       // N_D in cm⁻³
    double diffusionPotential = 0.0; // V_d in V
};

// The straight line 1/C² = intercept + slope·V, in F⁻² and F⁻²/V.
struct InverseSquareLine {
    double intercept = 0.0;
    double slope = 0.0;
};

// q ε0 ε_r S² in SI units (C·F·m³): the factor that turns N_D into the slope.
double MottSchottkyScale(const DeviceConstants& constants);

// slope = −2 / (q ε0 ε_r N_D S²), intercept = −slope·V_d.
InverseSquareLine MottSchottkyLine(const JunctionValues& values, const DeviceConstants& constants);

// The inverse for a slope of either sign: N = 2 / (q ε0 ε_r S² |slope|), and V_d the voltage
// where 1/C² meets 0, V₀ = −intercept / slope, measured in the forward direction: V₀ for a
// falling 1/C², −V₀ for a rising one. The slope must not be 0 and the constants must be positive
// (the fit checks both first).
JunctionValues JunctionFromLine(const InverseSquareLine& line, const DeviceConstants& constants);

struct ModelPoint {
    double voltage;                   // V
    double capacitance;               // F
    double inverseCapacitanceSquared; // F⁻²
};

// count points evenly from low to high, leaving out those at or beyond V_d, where the depletion
// model has no capacitance. count >= 2.
std::vector<ModelPoint> ModelCurve(const JunctionValues& values, const DeviceConstants& constants,
                                   double low, double high, int count);

// The same for a fitted line of either sign: count points evenly from low to high, leaving out
// those where the line is at or below 1/C² = 0 (beyond V₀ on the forward side, which is above V₀
// for a falling line and below it for a rising one). count >= 2.
//   line 1e18 + 1e18·V, −2…1 V, 4 points -> V 0 (1/C² 1e18) and 1 (2e18); −2 and −1 left out
std::vector<ModelPoint> LineCurve(const InverseSquareLine& line, double low, double high,
                                  int count);

#pragma once

// One point of a capacitance–frequency curve as the admittance analysis uses it, in SI units (C
// per device), and the constant of thermal activation.

#include "analysis/fit/MottSchottky.h"

struct FrequencyPoint {
    double frequencyHz; // f, the measuring frequency (ω = 2πf)
    double capacitance; // F
};

// k (analysis/fit/PhysicalConstants.h) in eV/K: k / q (8.617333262… × 10⁻⁵).
inline constexpr double kBoltzmannElectronvolts = kBoltzmannConstant / kElementaryCharge;

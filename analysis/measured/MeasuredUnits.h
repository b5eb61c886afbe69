#pragma once

#include "analysis/measured/MeasuredData.h"

#include <array>
#include <string>
#include <vector>

// The units of C, from the largest: the order in which the window lists them.
inline constexpr std::array<CapacitanceUnit, 4> kCapacitanceUnits{
    CapacitanceUnit::Farad, CapacitanceUnit::Microfarad, CapacitanceUnit::Nanofarad,
    CapacitanceUnit::Picofarad};

// "F", "µF", "nF", "pF"
std::string UnitSymbol(CapacitanceUnit unit);

// Farads per unit: 1, 1e-6, 1e-9, 1e-12.
double FaradsPerUnit(CapacitanceUnit unit);

// The farads per device of one unit of the file's C; a per-cm² C is multiplied by S
// (areaMm2 / 100 cm²). Raises EMeasuredDataError when a per-cm² C meets an S that is not positive.
//   (pF, per device) -> 1e-12      (nF, per cm², 0.5 mm²) -> 5e-12
double FaradsPerDevice(CapacitanceUnit unit, CapacitanceBasis basis, double areaMm2);

// The pairs (V in volts, C in the file's unit) in SI units per device, converted in place.
// Raises EMeasuredDataError when there are none, or as FaradsPerDevice.
std::vector<MeasuredPoint> ToMeasuredPoints(std::vector<MeasuredPoint> values, CapacitanceUnit unit,
                                            CapacitanceBasis basis, double areaMm2);

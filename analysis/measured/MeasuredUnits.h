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

// The rows in SI units per device; a per-cm² C is multiplied by S (areaMm2 / 100 cm²).
// Raises EMeasuredDataError when there are no rows, or when a per-cm² C meets an S that is not
// positive.
std::vector<MeasuredPoint> ToMeasuredPoints(const std::vector<MeasuredRow>& rows,
                                            CapacitanceUnit unit, CapacitanceBasis basis,
                                            double areaMm2);

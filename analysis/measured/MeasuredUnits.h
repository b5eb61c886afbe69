#pragma once

#include "analysis/measured/MeasuredData.h"

#include <vector>

// Farads per unit: 1, 1e-6, 1e-9, 1e-12.
double FaradsPerUnit(CapacitanceUnit unit);

// The rows in SI units per device; a per-cm² C is multiplied by S (areaMm2 / 100 cm²).
// Raises EMeasuredDataError when there are no rows, or when a per-cm² C meets an S that is not
// positive.
std::vector<MeasuredPoint> ToMeasuredPoints(const std::vector<MeasuredRow>& rows,
                                            CapacitanceUnit unit, CapacitanceBasis basis,
                                            double areaMm2);

#pragma once

// The straight line y = a + b·x through points with standard errors σ_i, weighted by
// w_i = 1/σ_i² (P. R. Bevington, D. K. Robinson, Data Reduction and Error Analysis for the
// Physical Sciences, 3rd ed., McGraw-Hill 2003, ch. 6), computed about the weighted mean x̄_w:
//   b = Σw(x − x̄_w)(y − ȳ_w) / Σw(x − x̄_w)²,   a = ȳ_w − b x̄_w
//   σ(b)² = χ²_ν / Σw(x − x̄_w)²,   σ(a)² = χ²_ν (1/Σw + x̄_w² / Σw(x − x̄_w)²)
// with χ²_ν = Σw(y − a − bx)² / (n − 2), so that errors that are right only relative to each
// other (those of separate fits) are scaled to the points' real scatter; for two points, which
// leave no degree of freedom, χ²_ν = 1 and the σ_i are taken as they are.
// a is the value extrapolated to x = 0 (T = 0 K for a trend against temperature). The weights
// are taken relative to the smallest σ, (σ_min/σ_i)², which leaves every result as it is and
// keeps σ of any size within double; a result that is no finite number raises.
//
//   (100, 0.9 ± 0.01), (200, 0.8 ± 0.01), (300, 0.7 ± 0.01) -> b −0.001, a 1, σ 0 (exact line)
//   a point with σ 0, or fewer than 2 x apart -> EDeviceError

#include <span>

struct WeightedPoint {
    double x;
    double y;
    double standardError;
};

struct WeightedLine {
    double slope = 0.0;
    double slopeError = 0.0;
    double intercept = 0.0; // the value at x = 0
    double interceptError = 0.0;
    int count = 0;
};

// Raises EDeviceError when a σ is not a positive finite number, there are not two distinct x, or
// the line or its errors are beyond double.
WeightedLine FitWeightedLine(std::span<const WeightedPoint> points);

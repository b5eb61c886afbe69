#pragma once

#include "chart/AxisScale.h"

#include <cmath>

// The map between an axis' values and pixels: range.low lies at lowPixel and range.high at
// highPixel (for a vertical axis lowPixel is the lower, larger pixel coordinate). Linear, or
// logarithmic, where equal ratios of values take equal distances and the range is positive.
//   {[0, 10], 100, 300}: 0 -> 100, 5 -> 200, 10 -> 300, 20 -> 500; pixel 150 -> 2.5
//   {[1, 1000], 100, 400, logarithmic}: 10 -> 200, 1e4 -> 500; 0 and -1 -> far below 100;
//   pixel 250 -> 31.62…
struct AxisMap {
    ValueRange range;
    double lowPixel;
    double highPixel;
    bool logarithmic = false;

    // Far-off values are held at kFarPixel, so a drawing never sees infinite coordinates;
    // at that distance the direction of a line into the panel does not visibly change.
    static constexpr double kFarPixel = 1e9;

    double ToPixel(double value) const;
    double ToValue(double pixel) const;

    // Whether the axis can place the value: finite, and positive on a logarithmic axis.
    bool Shows(double value) const { return std::isfinite(value) && (!logarithmic || value > 0); }
};

#pragma once

#include "chart/AxisScale.h"

// The linear map between an axis' values and pixels: range.low lies at lowPixel and range.high
// at highPixel (for a vertical axis lowPixel is the lower, larger pixel coordinate).
//   {[0, 10], 100, 300}: 0 -> 100, 5 -> 200, 10 -> 300, 20 -> 500; pixel 150 -> 2.5
struct AxisMap {
    ValueRange range;
    double lowPixel;
    double highPixel;

    // Far-off values are held at kFarPixel, so a drawing never sees infinite coordinates;
    // at that distance the direction of a line into the panel does not visibly change.
    static constexpr double kFarPixel = 1e9;

    double ToPixel(double value) const;
    double ToValue(double pixel) const;
};

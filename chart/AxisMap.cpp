#include "chart/AxisMap.h"

#include <algorithm>

// Values and spans are halved before subtracting, so that ranges near the ends of the double
// range do not overflow.
double AxisMap::ToPixel(double value) const {
    const double fraction = (value * 0.5 - range.low * 0.5) / (range.high * 0.5 - range.low * 0.5);
    const double pixel = lowPixel + fraction * (highPixel - lowPixel);
    return std::clamp(pixel, -kFarPixel, kFarPixel);
}

double AxisMap::ToValue(double pixel) const {
    const double fraction = (pixel - lowPixel) / (highPixel - lowPixel);
    const double halfStep = fraction * (range.high * 0.5 - range.low * 0.5);
    return range.low + halfStep + halfStep;
}

#include "chart/AxisMap.h"

#include <algorithm>

double AxisMap::ToPixel(double value) const {
    double fraction = 0;
    if (logarithmic) {
        if (value <= 0) {
            return lowPixel < highPixel ? -kFarPixel : kFarPixel;
        }
        const double low = std::log10(range.low);
        fraction = (std::log10(value) - low) / (std::log10(range.high) - low);
    } else {
        // Values and spans are halved before subtracting, so that ranges near the ends of the
        // double range do not overflow.
        fraction = (value * 0.5 - range.low * 0.5) / (range.high * 0.5 - range.low * 0.5);
    }
    const double pixel = lowPixel + fraction * (highPixel - lowPixel);
    return std::clamp(pixel, -kFarPixel, kFarPixel);
}

double AxisMap::ToValue(double pixel) const {
    const double fraction = (pixel - lowPixel) / (highPixel - lowPixel);
    if (logarithmic) {
        const double low = std::log10(range.low);
        return std::pow(10.0, low + fraction * (std::log10(range.high) - low));
    }
    const double halfStep = fraction * (range.high * 0.5 - range.low * 0.5);
    return range.low + halfStep + halfStep;
}

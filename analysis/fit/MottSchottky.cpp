#include "analysis/fit/MottSchottky.h"

#include <cmath>

namespace {
constexpr double kCubicMetresPerCubicCentimetre = 1e6; // cm⁻³ → m⁻³
constexpr double kSquareMetresPerSquareMillimetre = 1e-6;
} // namespace

double MottSchottkyScale(const DeviceConstants& constants) {
    const double areaSquareMetres = constants.areaMm2 * kSquareMetresPerSquareMillimetre;
    return kElementaryCharge * kVacuumPermittivity * constants.relativePermittivity *
           areaSquareMetres * areaSquareMetres;
}

InverseSquareLine MottSchottkyLine(const JunctionValues& values, const DeviceConstants& constants) {
    const double densityPerCubicMetre = values.donorDensity * kCubicMetresPerCubicCentimetre;
    const double slope = -2.0 / (MottSchottkyScale(constants) * densityPerCubicMetre);
    return {-slope * values.diffusionPotential, slope};
}

JunctionValues JunctionFromLine(const InverseSquareLine& line, const DeviceConstants& constants) {
    const double densityPerCubicMetre =
        2.0 / (MottSchottkyScale(constants) * std::fabs(line.slope));
    const double intercept = -line.intercept / line.slope;
    return {densityPerCubicMetre / kCubicMetresPerCubicCentimetre,
            line.slope < 0.0 ? intercept : -intercept};
}

std::vector<ModelPoint> ModelCurve(const JunctionValues& values, const DeviceConstants& constants,
                                   double low, double high, int count) {
    std::vector<ModelPoint> curve =
        LineCurve(MottSchottkyLine(values, constants), low, high, count);
    std::erase_if(curve, [&values](const ModelPoint& point) {
        return point.voltage >= values.diffusionPotential;
    });
    return curve;
}

std::vector<ModelPoint> LineCurve(const InverseSquareLine& line, double low, double high,
                                  int count) {
    std::vector<ModelPoint> curve;
    for (int index = 0; index < count; ++index) {
        const double voltage = low + (high - low) * index / (count - 1);
        const double inverseSquare = line.intercept + line.slope * voltage;
        if (inverseSquare > 0.0) {
            curve.push_back({voltage, 1.0 / std::sqrt(inverseSquare), inverseSquare});
        }
    }
    return curve;
}

#include "analysis/device/JunctionQuantities.h"

#include "analysis/fit/PhysicalConstants.h"

#include <cmath>

namespace {
constexpr double kCubicMetresPerCubicCentimetre = 1e6;
constexpr double kNanometresPerMetre = 1e9;
constexpr double kCentimetresPerMetre = 100.0;
} // namespace

double DensityOfStatesAt(double densityAt300K, double kelvin) {
    return densityAt300K * std::pow(kelvin / kReferenceTemperatureK, 1.5);
}

double BarrierHeightEv(double diffusionPotential, double density, double densityOfStates,
                       double kelvin) {
    const double thermal = ThermalVoltage(kelvin);
    return diffusionPotential + thermal + thermal * std::log(densityOfStates / density);
}

std::optional<double> BarrierHeightErrorEv(const MottSchottkyFit& fit, double kelvin) {
    if (!fit.residualDeviation) {
        return std::nullopt;
    }
    const double offset = fit.values.diffusionPotential - ThermalVoltage(kelvin) - fit.meanVoltage;
    return *fit.residualDeviation / std::fabs(fit.line.slope) *
           std::sqrt(1.0 / fit.pointCount + offset * offset / fit.sumSquaresVoltage);
}

double ZeroBiasWidthNm(double diffusionPotential, double density, double relativePermittivity) {
    const double permittivity = kVacuumPermittivity * relativePermittivity;
    return std::sqrt(2.0 * permittivity * diffusionPotential /
                     (kElementaryCharge * density * kCubicMetresPerCubicCentimetre)) *
           kNanometresPerMetre;
}

double MaximumFieldVPerCm(double density, double widthNm, double relativePermittivity) {
    const double permittivity = kVacuumPermittivity * relativePermittivity;
    return kElementaryCharge * density * kCubicMetresPerCubicCentimetre *
           (widthNm / kNanometresPerMetre) / permittivity / kCentimetresPerMetre;
}

double ResistivityOhmCm(double density, double mobility) {
    return 1.0 / (kElementaryCharge * mobility * density);
}

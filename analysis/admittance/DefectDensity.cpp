#include "analysis/admittance/DefectDensity.h"

#include "analysis/admittance/AdmittanceError.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double kMetresPerNanometre = 1e-9;
constexpr double kSquareMetresPerSquareMillimetre = 1e-6;
constexpr double kCubicCentimetresPerCubicMetre = 1e-6; // m⁻³ → cm⁻³
constexpr double kCubicMetresPerCubicCentimetre = 1e6;  // cm⁻³ → m⁻³

void RequirePositive(double value, const char* what) {
    if (!(value > 0.0) || !std::isfinite(value)) {
        throw EAdmittanceError(std::string("欠陥準位密度には正の ") + what + " が必要です");
    }
}

} // namespace

std::vector<DensityPoint> DefectDensityOf(const CapacitanceDerivative& derivative,
                                          double temperatureK, double prefactor,
                                          const DensityDevice& device) {
    RequirePositive(device.diffusionPotential, "V_d");
    RequirePositive(device.depletionWidthNm, "W");
    RequirePositive(device.areaMm2, "S");
    RequirePositive(temperatureK, "T");
    RequirePositive(prefactor, "ξ₀");
    const double thermalEv = kBoltzmannElectronvolts * temperatureK;
    const double scale = device.diffusionPotential /
                         (kElementaryCharge * device.depletionWidthNm * kMetresPerNanometre *
                          device.areaMm2 * kSquareMetresPerSquareMillimetre * thermalEv) *
                         kCubicCentimetresPerCubicMetre;
    const double attempt = 2.0 * prefactor * temperatureK * temperatureK; // 2 ξ₀ T², s⁻¹
    std::vector<DensityPoint> density;
    density.reserve(derivative.points.size());
    for (const DerivativePoint& point : derivative.points) {
        const double angular = 2.0 * std::numbers::pi * point.frequencyHz;
        density.push_back(
            {point.frequencyHz, thermalEv * std::log(attempt / angular), scale * point.value});
    }
    return density;
}

double DepletionWidthNm(const JunctionValues& junction, double relativePermittivity, double biasV) {
    if (!(relativePermittivity > 0.0) || !(junction.donorDensity > 0.0)) {
        throw EAdmittanceError("空乏層幅には正の ε_r と N_D が必要です");
    }
    if (!(biasV < junction.diffusionPotential)) {
        throw EAdmittanceError("空乏層幅はバイアスが V_d より低いときにだけ求まります");
    }
    const double width = std::sqrt(
        2.0 * kVacuumPermittivity * relativePermittivity * (junction.diffusionPotential - biasV) /
        (kElementaryCharge * junction.donorDensity * kCubicMetresPerCubicCentimetre));
    return width / kMetresPerNanometre;
}

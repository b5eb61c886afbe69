#pragma once

// Measured curves made from known junction values, with the formula written out here once more
// so that the unit conversions of the library are checked, not reused.

#include "analysis/fit/MottSchottky.h"
#include "analysis/measured/MeasuredData.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

struct TrueJunction {
    double donorDensity;       // cm⁻³
    double diffusionPotential; // V
    double relativePermittivity;
    double areaMm2;

    DeviceConstants Constants() const { return {relativePermittivity, areaMm2}; }
};

inline double TrueCapacitance(const TrueJunction& junction, double voltage) {
    const double charge = 1.602176634e-19;
    const double vacuumPermittivity = 8.8541878188e-12;
    const double areaSquareMetres = junction.areaMm2 * 1e-6;
    const double densityCubicMetres = junction.donorDensity * 1e6;
    return areaSquareMetres *
           std::sqrt(charge * vacuumPermittivity * junction.relativePermittivity *
                     densityCubicMetres / (2.0 * (junction.diffusionPotential - voltage)));
}

// count points from low to high (ascending V).
inline std::vector<MeasuredPoint> SyntheticCurve(const TrueJunction& junction, double low,
                                                 double high, int count) {
    std::vector<MeasuredPoint> points;
    for (int index = 0; index < count; ++index) {
        const double voltage = low + (high - low) * index / (count - 1);
        points.push_back({voltage, TrueCapacitance(junction, voltage)});
    }
    return points;
}

// Each C multiplied by (1 + relative·z), z standard normal from the seeded generator.
inline std::vector<MeasuredPoint> WithNoise(std::vector<MeasuredPoint> points, double relative,
                                            unsigned seed) {
    std::mt19937 generator(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    for (MeasuredPoint& point : points) {
        point.capacitance *= 1.0 + relative * normal(generator);
    }
    return points;
}

inline const TrueJunction kSilicon{1e16, 0.8, 11.9, 1.0};

// A lighter layer of lightDensity down to interfaceNm over a heavier one of heavyDensity: the
// depletion depth from the potential drop ψ = V_d − V by Poisson's equation,
//   ψ = q N1 W² / 2ε                          (W <= d)
//   ψ = q (N1 d² + N2 (W² − d²)) / 2ε         (W > d),
// and C = ε S / W. count points from low to high.
struct TwoLayers {
    double lightDensity; // cm⁻³
    double heavyDensity; // cm⁻³
    double interfaceNm;
};

inline std::vector<MeasuredPoint> TwoLayerCurve(const TwoLayers& layers,
                                                const TrueJunction& junction, double low,
                                                double high, int count) {
    const double charge = 1.602176634e-19;
    const double permittivity = 8.8541878188e-12 * junction.relativePermittivity;
    const double light = layers.lightDensity * 1e6;
    const double heavy = layers.heavyDensity * 1e6;
    const double depth = layers.interfaceNm * 1e-9;
    std::vector<MeasuredPoint> points;
    for (int index = 0; index < count; ++index) {
        const double voltage = low + (high - low) * index / (count - 1);
        const double drop = junction.diffusionPotential - voltage;
        const double lightDrop = charge * light * depth * depth / (2.0 * permittivity);
        const double width =
            drop <= lightDrop
                ? std::sqrt(2.0 * permittivity * drop / (charge * light))
                : std::sqrt(depth * depth +
                            (2.0 * permittivity * drop / charge - light * depth * depth) / heavy);
        points.push_back({voltage, permittivity * junction.areaMm2 * 1e-6 / width});
    }
    return points;
}

// A p-i-n sensor or diode of thickness d: the depletion width W = √(2ε(V_d − V)/(qN)) grows with
// the reverse bias (V < V_d) until it fills the device, at V_fd = V_d − q N d² / (2ε); from there
// C = ε S / d stays level. count points from low to high.
struct PinDevice {
    TrueJunction junction; // N and V_d of the lightly doped bulk, ε_r and S
    double thicknessUm;

    double FullDepletionVoltage() const {
        const double permittivity = 8.8541878188e-12 * junction.relativePermittivity;
        const double thickness = thicknessUm * 1e-6;
        return junction.diffusionPotential - 1.602176634e-19 * junction.donorDensity * 1e6 *
                                                 thickness * thickness / (2.0 * permittivity);
    }
    double PlateauCapacitance() const {
        return 8.8541878188e-12 * junction.relativePermittivity * junction.areaMm2 * 1e-6 /
               (thicknessUm * 1e-6);
    }
};

inline std::vector<MeasuredPoint> PinCurve(const PinDevice& device, double low, double high,
                                           int count) {
    std::vector<MeasuredPoint> points;
    for (int index = 0; index < count; ++index) {
        const double voltage = low + (high - low) * index / (count - 1);
        const double depleting = TrueCapacitance(device.junction, voltage);
        points.push_back({voltage, std::max(depleting, device.PlateauCapacitance())});
    }
    return points;
}

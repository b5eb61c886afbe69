#pragma once

// Measured curves made from known junction values, with the formula written out here once more
// so that the unit conversions of the library are checked, not reused.

#include "calculation/analysis/MeasuredData.h"
#include "calculation/analysis/MottSchottky.h"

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
    const double vacuumPermittivity = 8.8541878128e-12;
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

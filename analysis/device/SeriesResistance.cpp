#include "analysis/device/SeriesResistance.h"

#include "analysis/device/DeviceError.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace {
// Of a below 0 by less than this share of G_m, the measurement's own error is the cause (the basic
// accuracy of an impedance analyser is 0.05–0.1 % of |Z|, and a file's digits round it further):
// such a point, where R_s is the whole real part, is no sign of an R_s above it.
constexpr double kMeasurementShare = 1e-3;
} // namespace

CorrectedPoint CorrectedForSeriesResistance(const ParallelPoint& measured, double seriesResistance,
                                            double angularFrequency) {
    if (!(seriesResistance >= 0.0) || !std::isfinite(seriesResistance)) {
        throw EDeviceError("直列抵抗 R_s は 0 以上の有限の数でなければなりません");
    }
    const double susceptance = angularFrequency * measured.capacitance;
    const double magnitude =
        measured.conductance * measured.conductance + susceptance * susceptance;
    const double exact = measured.conductance - magnitude * seriesResistance;
    const double a = std::max(exact, 0.0);
    const double denominator = a * a + susceptance * susceptance;
    return {{magnitude * measured.capacitance / denominator, magnitude * a / denominator},
            exact < -kMeasurementShare * measured.conductance};
}

ParallelPoint ThroughSeriesResistance(const ParallelPoint& junction, double seriesResistance,
                                      double angularFrequency) {
    const std::complex<double> admittance(junction.conductance,
                                          angularFrequency * junction.capacitance);
    const std::complex<double> measured = 1.0 / (seriesResistance + 1.0 / admittance);
    return {measured.imag() / angularFrequency, measured.real()};
}

double EstimatedSeriesResistance(std::span<const ParallelPoint> points, double angularFrequency) {
    if (points.empty()) {
        throw EDeviceError("直列抵抗を見積もる範囲に測定点がありません");
    }
    double sum = 0.0;
    for (const ParallelPoint& point : points) {
        const double susceptance = angularFrequency * point.capacitance;
        sum +=
            point.conductance / (point.conductance * point.conductance + susceptance * susceptance);
    }
    return sum / static_cast<double>(points.size());
}

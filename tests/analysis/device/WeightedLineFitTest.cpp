#include "analysis/device/WeightedLineFit.h"
#include "analysis/device/DeviceError.h"
#include "analysis/device/DeviceQuantities.h"

#include "tests/support/SyntheticCurves.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(WeightedLineFitTest, HeaderExamples) {
    const std::vector<WeightedPoint> exact{{100, 0.9, 0.01}, {200, 0.8, 0.01}, {300, 0.7, 0.01}};
    const WeightedLine line = FitWeightedLine(exact);
    EXPECT_NEAR(line.slope, -0.001, 1e-15);
    EXPECT_NEAR(line.intercept, 1.0, 1e-13);
    EXPECT_NEAR(line.slopeError, 0.0, 1e-12);
    EXPECT_EQ(line.count, 3);
    EXPECT_EQ(ThrownMessage([] {
                  FitWeightedLine(std::vector<WeightedPoint>{{1, 1, 0}, {2, 2, 1}});
              }),
              "標準誤差が正の有限の数でない点があるため、重み付きの直線を当てはめられません");
    EXPECT_EQ(ThrownMessage([] {
                  FitWeightedLine(std::vector<WeightedPoint>{{1, 1, 1}, {1, 2, 1}});
              }),
              "直線を当てはめるには横軸の値の異なる点が2点以上要ります");
}

// Against the normal equations of weighted least squares solved here (Cramer's rule), with the
// covariance matrix scaled by χ²/(n − 2).
TEST(WeightedLineFitTest, AgreesWithTheNormalEquations) {
    const std::vector<WeightedPoint> points{{80, 0.912, 0.004},  {120, 0.871, 0.002},
                                            {160, 0.842, 0.006}, {200, 0.797, 0.003},
                                            {240, 0.766, 0.002}, {280, 0.721, 0.008}};
    double s = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const WeightedPoint& p : points) {
        const double w = 1 / (p.standardError * p.standardError);
        s += w;
        sx += w * p.x;
        sy += w * p.y;
        sxx += w * p.x * p.x;
        sxy += w * p.x * p.y;
    }
    const double delta = s * sxx - sx * sx;
    const double a = (sxx * sy - sx * sxy) / delta;
    const double b = (s * sxy - sx * sy) / delta;
    double chi2 = 0;
    for (const WeightedPoint& p : points) {
        chi2 += std::pow((p.y - a - b * p.x) / p.standardError, 2);
    }
    const double scale = chi2 / (points.size() - 2);
    const WeightedLine line = FitWeightedLine(points);
    EXPECT_NEAR(line.slope, b, 1e-12 * std::fabs(b));
    EXPECT_NEAR(line.intercept, a, 1e-12 * std::fabs(a));
    EXPECT_NEAR(line.slopeError, std::sqrt(scale * s / delta), 1e-9 * std::sqrt(scale * s / delta));
    EXPECT_NEAR(line.interceptError, std::sqrt(scale * sxx / delta),
                1e-9 * std::sqrt(scale * sxx / delta));
    // Two points: the errors as given, no χ².
    const WeightedLine two = FitWeightedLine(std::span(points).first(2));
    const double w0 = 1 / std::pow(0.004, 2), w1 = 1 / std::pow(0.002, 2);
    EXPECT_NEAR(two.slopeError, std::sqrt((w0 + w1) / (w0 * w1)) / 40.0, 1e-12);
}

// Errors of any size a fit can give: the weights are relative to the smallest σ, so σ of
// 1e-170 or 1e170 (1/σ² beyond double) give the line of σ 1, with the errors scaled to the
// scatter (three points) or by the σ (two points).
TEST(WeightedLineFitTest, ErrorsOfAnySize) {
    const std::vector<WeightedPoint> unit{{1, 1.0, 1.0}, {2, 2.1, 2.0}, {3, 2.9, 1.0}};
    const WeightedLine line = FitWeightedLine(unit);
    for (const double scale : {1e-170, 1e170}) {
        std::vector<WeightedPoint> scaled = unit;
        for (WeightedPoint& point : scaled) {
            point.standardError *= scale;
        }
        const WeightedLine same = FitWeightedLine(scaled);
        EXPECT_NEAR(same.slope, line.slope, 1e-12 * std::fabs(line.slope));
        EXPECT_NEAR(same.intercept, line.intercept, 1e-12 * std::fabs(line.intercept));
        EXPECT_NEAR(same.slopeError, line.slopeError, 1e-12 * line.slopeError);
        EXPECT_NEAR(same.interceptError, line.interceptError, 1e-12 * line.interceptError);
        const WeightedLine two = FitWeightedLine(std::span(scaled).first(2));
        const WeightedLine twoUnit = FitWeightedLine(std::span(unit).first(2));
        EXPECT_NEAR(two.slopeError, twoUnit.slopeError * scale, 1e-12 * twoUnit.slopeError * scale);
    }
    const std::vector<WeightedPoint> beyond{{1, 1e300, 1.0}, {2, -1e300, 1.0}, {3, 1e300, 1.0}};
    EXPECT_THROW(FitWeightedLine(beyond), EDeviceError); // χ² beyond double
}

// A temperature series whose V_d falls by 1.2 mV/K from 1.05 V at 0 K: each curve fitted with
// noise, the fitted V_d weighted by their errors, extrapolated back to T = 0 K.
TEST(WeightedLineFitTest, TemperatureSeriesExtrapolatesToZeroKelvin) {
    std::vector<WeightedPoint> potentials;
    std::vector<WeightedPoint> barriers;
    for (int step = 0; step < 8; ++step) {
        const double kelvin = 120.0 + 30.0 * step;
        const TrueJunction diode{3e16, 1.05 - 1.2e-3 * kelvin, 11.7, 1.0};
        const std::vector<MeasuredPoint> points =
            WithNoise(SyntheticCurve(diode, -2.0, 0.0, 41), 5e-4, 100 + step);
        const MottSchottkyFit fit = FitMottSchottky(points, {-2.0, 0.0}, diode.Constants());
        potentials.push_back(
            {kelvin, fit.values.diffusionPotential, fit.standardErrors->diffusionPotential});
        DeviceInputs inputs;
        inputs.material = MaterialNamed("Si").parameters;
        inputs.temperatureK = kelvin;
        const DeviceQuantities quantities =
            DeviceQuantitiesOf(&fit, true, points, diode.Constants(), inputs);
        barriers.push_back({kelvin, *quantities.barrierEv, *quantities.barrierErrorEv});
    }
    const WeightedLine line = FitWeightedLine(potentials);
    EXPECT_NEAR(line.intercept, 1.05, 4 * line.interceptError);
    EXPECT_NEAR(line.slope, -1.2e-3, 4 * line.slopeError);
    EXPECT_LT(line.interceptError, 5e-3);
    EXPECT_NO_THROW(FitWeightedLine(barriers));
}

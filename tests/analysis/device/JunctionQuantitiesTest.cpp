#include "analysis/device/JunctionQuantities.h"
#include "analysis/device/DeviceQuantities.h"

#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The constants once more, written out, so that the library's are checked, not reused.
constexpr double kQ = 1.602176634e-19;
constexpr double kK = 1.380649e-23;
constexpr double kEpsilon0 = 8.8541878188e-12;

void ExpectRelative(double actual, double expected, double relative) {
    EXPECT_NEAR(actual, expected, relative * std::fabs(expected)) << "expected " << expected;
}

} // namespace

TEST(JunctionQuantitiesTest, HeaderExamples) {
    ExpectRelative(DensityOfStatesAt(3.2e19, 150.0), 3.2e19 / std::sqrt(8.0), 1e-15);
    const double thermal = kK * 300.0 / kQ;
    ExpectRelative(BarrierHeightEv(0.5, 1e16, 3.2e19, 300.0),
                   0.5 + thermal + thermal * std::log(3200.0), 1e-15);
    const double width = std::sqrt(2.0 * kEpsilon0 * 11.9 * 0.8 / (kQ * 1e22));
    ExpectRelative(ZeroBiasWidthNm(0.8, 1e16, 11.9), width * 1e9, 1e-14);
    ExpectRelative(MaximumFieldVPerCm(1e16, width * 1e9, 11.9),
                   kQ * 1e22 * width / (kEpsilon0 * 11.9) / 100.0, 1e-14);
    ExpectRelative(ResistivityOhmCm(1e14, 1400.0), 1.0 / (kQ * 1400.0 * 1e14), 1e-15);
}

// A Schottky diode on n-Si generated from known N_D and V_d: every closed quantity of its fit
// agrees with the one computed here from the true junction to 10⁻⁹.
TEST(JunctionQuantitiesTest, SchottkyDiodeOfKnownJunction) {
    const TrueJunction diode{2e16, 0.55, 11.7, 0.785};
    const std::vector<MeasuredPoint> points = SyntheticCurve(diode, -3.0, 0.3, 67);
    const MottSchottkyFit fit = FitMottSchottky(points, {-3.0, 0.3}, diode.Constants());
    DeviceInputs inputs;
    inputs.material = MaterialNamed("Si").parameters;
    inputs.temperatureK = 295.0;
    inputs.bias = -1.05; // between two points: −1.05 is on the grid (step 0.05)
    const DeviceQuantities quantities =
        DeviceQuantitiesOf(&fit, true, points, diode.Constants(), inputs);

    const double thermal = kK * 295.0 / kQ;
    const double states = 3.2e19 * std::pow(295.0 / 300.0, 1.5);
    ASSERT_TRUE(quantities.barrierEv);
    ExpectRelative(*quantities.barrierEv, 0.55 + thermal + thermal * std::log(states / 2e16), 1e-9);
    const double epsilon = kEpsilon0 * 11.7;
    const double width = std::sqrt(2.0 * epsilon * 0.55 / (kQ * 2e22));
    ASSERT_TRUE(quantities.zeroBiasWidthNm && quantities.maximumFieldVPerCm);
    ExpectRelative(*quantities.zeroBiasWidthNm, width * 1e9, 1e-9);
    // W₀ is the width of a plate capacitor of the junction's C at 0 V.
    ExpectRelative(*quantities.zeroBiasWidthNm,
                   epsilon * 0.785e-6 / TrueCapacitance(diode, 0.0) * 1e9, 1e-9);
    ExpectRelative(*quantities.maximumFieldVPerCm,
                   std::sqrt(2.0 * kQ * 2e22 * 0.55 / epsilon) / 100, 1e-9);
    ASSERT_TRUE(quantities.atBias);
    ExpectRelative(quantities.atBias->density, 2e16, 1e-9);
    ExpectRelative(quantities.atBias->depthNm,
                   std::sqrt(2.0 * epsilon * (0.55 + 1.05) / (kQ * 2e22)) * 1e9, 1e-9);
    ASSERT_TRUE(quantities.resistivityOhmCm);
    ExpectRelative(*quantities.resistivityOhmCm, 1.0 / (kQ * 1400.0 * 2e16), 1e-9);
    EXPECT_FALSE(quantities.fullDepletion);
    const DeviceQuantities::Notes& notes = quantities.notes;
    EXPECT_EQ(notes.barrier + notes.zeroBias + notes.atBias + notes.fullDepletion +
                  notes.resistivity,
              "");
}

// σ(φ_B) against the delta method written out: the covariance of the line's a and b from the
// normal equations, the gradient of φ_B(a, b) by central differences.
TEST(JunctionQuantitiesTest, BarrierErrorFollowsTheLinesCovariance) {
    const TrueJunction diode{5e15, 0.7, 11.7, 1.0};
    const std::vector<MeasuredPoint> points =
        WithNoise(SyntheticCurve(diode, -2.0, 0.0, 41), 2e-3, 7);
    const MottSchottkyFit fit = FitMottSchottky(points, {-2.0, 0.0}, diode.Constants());
    const double kelvin = 310.0;
    double n = 0, sx = 0, sxx = 0, sy = 0, sxy = 0;
    for (const MeasuredPoint& point : points) {
        const double y = 1.0 / (point.capacitance * point.capacitance);
        n += 1;
        sx += point.voltage;
        sxx += point.voltage * point.voltage;
        sy += y;
        sxy += point.voltage * y;
    }
    const double determinant = n * sxx - sx * sx;
    const double b = (n * sxy - sx * sy) / determinant;
    const double a = (sy - b * sx) / n;
    double residuals = 0;
    for (const MeasuredPoint& point : points) {
        const double r = 1.0 / (point.capacitance * point.capacitance) - a - b * point.voltage;
        residuals += r * r;
    }
    const double s2 = residuals / (n - 2);
    const double varA = s2 * sxx / determinant;
    const double varB = s2 * n / determinant;
    const double covAB = -s2 * sx / determinant;
    const double scale = kQ * kEpsilon0 * 11.7 * 1e-12; // q ε S² in SI, S = 1 mm²
    const auto barrier = [&](double intercept, double slope) {
        const double density = -2.0 / (scale * slope) / 1e6;
        return BarrierHeightEv(-intercept / slope, density, 3.2e19, kelvin);
    };
    const double ha = std::fabs(a) * 1e-6;
    const double hb = std::fabs(b) * 1e-6;
    const double ga = (barrier(a + ha, b) - barrier(a - ha, b)) / (2 * ha);
    const double gb = (barrier(a, b + hb) - barrier(a, b - hb)) / (2 * hb);
    const double expected = std::sqrt(ga * ga * varA + gb * gb * varB + 2 * ga * gb * covAB);
    ASSERT_TRUE(BarrierHeightErrorEv(fit, kelvin));
    ExpectRelative(*BarrierHeightErrorEv(fit, kelvin), expected, 1e-6);
    // Larger than σ(V_d) alone would say, smaller than the two added as if independent.
    const double thermal = kK * kelvin / kQ;
    const double independent =
        std::hypot(fit.standardErrors->diffusionPotential,
                   thermal * fit.standardErrors->donorDensity / fit.values.donorDensity);
    EXPECT_LT(*BarrierHeightErrorEv(fit, kelvin), independent);
}

TEST(JunctionQuantitiesTest, WhatIsMissingIsNamed) {
    const TrueJunction diode{1e16, 0.8, 11.9, 1.0};
    const std::vector<MeasuredPoint> points = SyntheticCurve(diode, -2.0, 0.0, 21);
    const MottSchottkyFit fit = FitMottSchottky(points, {-2.0, 0.0}, diode.Constants());
    DeviceInputs inputs; // material "other": no N_c, no μ
    inputs.bias = 1.0;
    DeviceQuantities quantities = DeviceQuantitiesOf(&fit, true, points, diode.Constants(), inputs);
    EXPECT_FALSE(quantities.barrierEv || quantities.resistivityOhmCm || quantities.atBias);
    EXPECT_TRUE(quantities.zeroBiasWidthNm && quantities.maximumFieldVPerCm);
    EXPECT_EQ(quantities.notes.barrier, "N_c (300 K) がないため障壁高さ φ_B はありません");
    EXPECT_EQ(quantities.notes.resistivity, "μ_n がないため抵抗率 ρ はありません");
    EXPECT_EQ(quantities.notes.atBias, "バイアス 1 V はプロファイルの範囲 (-1.8〜-0.2 V) の外です");
    EXPECT_EQ(quantities.notes.zeroBias, "");
    inputs.polarity = Polarity::P;
    inputs.bias = 0.0;
    inputs.material.conductionDensity300K = 3e19; // an N_c does not serve a p-type curve
    inputs.fullDepletion = true;
    quantities = DeviceQuantitiesOf(&fit, false, points, diode.Constants(), inputs);
    EXPECT_FALSE(quantities.barrierEv || quantities.zeroBiasWidthNm || quantities.atBias ||
                 quantities.fullDepletion || quantities.thicknessUm);
    EXPECT_EQ(quantities.notes.fullDepletion, "1/C² が飽和する平坦部 (傾きが立ち上がりの 1/10 "
                                              "以下) が見つからないため、全空乏化電圧はありません");
    EXPECT_EQ(quantities.notes.barrier, "N_D がないため求めません");
    EXPECT_EQ(quantities.notes.atBias, "S がないため N_CV と W は求めません");
    inputs.material.valenceDensity300K = 1.8e19;
    quantities = DeviceQuantitiesOf(&fit, true, points, diode.Constants(), inputs);
    EXPECT_FALSE(quantities.barrierEv); // no temperature: kT/q and N_v(T) would be guessed
    EXPECT_EQ(quantities.notes.barrier,
              "温度がないため障壁高さ φ_B はありません (ファイルの温度か、"
              "温度の指定が必要です)");
    inputs.temperatureK = 300.0;
    quantities = DeviceQuantitiesOf(&fit, true, points, diode.Constants(), inputs);
    EXPECT_TRUE(quantities.barrierEv);
}

#include "analysis/fit/MottSchottkyFit.h"

#include "analysis/fit/FitError.h"
#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

namespace {

struct NoiselessCase {
    const char* name;
    TrueJunction junction;
    double low;
    double high;
};

class NoiselessFitTest : public testing::TestWithParam<NoiselessCase> {};

TEST_P(NoiselessFitTest, ReturnsTheTrueValues) {
    const NoiselessCase& sample = GetParam();
    const auto points = SyntheticCurve(sample.junction, sample.low, sample.high, 30);
    const MottSchottkyFit fit =
        FitMottSchottky(points, {sample.low, sample.high}, sample.junction.Constants());
    EXPECT_NEAR(fit.values.donorDensity / sample.junction.donorDensity, 1.0, 1e-9);
    EXPECT_NEAR(fit.values.diffusionPotential / sample.junction.diffusionPotential, 1.0, 1e-9);
    EXPECT_EQ(fit.pointCount, 30);
    EXPECT_NEAR(fit.rSquared, 1.0, 1e-12);
    ASSERT_TRUE(fit.standardErrors);
    EXPECT_LT(fit.standardErrors->donorDensity, 1e-9 * sample.junction.donorDensity);
}

INSTANTIATE_TEST_SUITE_P(
    Junctions, NoiselessFitTest,
    testing::Values(NoiselessCase{"Silicon", {1e16, 0.8, 11.9, 1.0}, -5.0, 0.5},
                    NoiselessCase{"GalliumArsenide", {5e14, 0.35, 12.9, 0.785}, -10.0, 0.2},
                    NoiselessCase{"HeavilyDopedSiliconCarbide", {2e18, 1.2, 9.7, 3.14}, -2.0, 1.0},
                    NoiselessCase{"ForwardBiasOnly", {1e17, 0.9, 11.9, 0.2}, 0.1, 0.6}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// 1 % Gaussian noise on C, 50 points: the errors must be honest, so that three of them cover the
// true values in nearly every trial.
TEST(MottSchottkyFitTest, StandardErrorsCoverTheTrueValuesUnderNoise) {
    const auto clean = SyntheticCurve(kSilicon, -4.0, 0.4, 50);
    int covered = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        const auto noisy = WithNoise(clean, 0.01, seed);
        const MottSchottkyFit fit = FitMottSchottky(noisy, {-4.0, 0.4}, kSilicon.Constants());
        ASSERT_TRUE(fit.standardErrors);
        const bool densityCovered = std::fabs(fit.values.donorDensity - kSilicon.donorDensity) <=
                                    3.0 * fit.standardErrors->donorDensity;
        const bool potentialCovered =
            std::fabs(fit.values.diffusionPotential - kSilicon.diffusionPotential) <=
            3.0 * fit.standardErrors->diffusionPotential;
        covered += densityCovered && potentialCovered ? 1 : 0;
    }
    EXPECT_GE(covered, 95);
}

// 1/C² = 8e18 − 1e19·V plus residuals ±1e17 that are orthogonal to the line, at V = −3 … 0:
// the line is exact, s = √(4e34 / 2), Σ(V − V̄)² = 5, V̄ = −1.5, V_d = 0.8, and the textbook
// errors are σ(N_D)/N_D = (s/√5)/1e19 and σ(V_d) = (s/1e19)·√(1/4 + 2.3²/5).
TEST(MottSchottkyFitTest, HandCheckedStandardErrors) {
    const double residuals[] = {1e17, -1e17, -1e17, 1e17};
    std::vector<MeasuredPoint> points;
    for (int index = 0; index < 4; ++index) {
        const double voltage = index - 3.0;
        points.push_back({voltage, 1.0 / std::sqrt(8e18 - 1e19 * voltage + residuals[index])});
    }
    const MottSchottkyFit fit = FitMottSchottky(points, {-3.0, 0.0}, kSilicon.Constants());
    const double deviation = std::sqrt(2e34);
    EXPECT_NEAR(fit.values.diffusionPotential, 0.8, 1e-12);
    EXPECT_NEAR(fit.line.slope / -1e19, 1.0, 1e-12);
    ASSERT_TRUE(fit.standardErrors);
    EXPECT_NEAR(fit.standardErrors->donorDensity / fit.values.donorDensity,
                deviation / std::sqrt(5.0) / 1e19, 1e-12);
    EXPECT_NEAR(fit.standardErrors->diffusionPotential,
                deviation / 1e19 * std::sqrt(0.25 + 2.3 * 2.3 / 5.0), 1e-12);
    EXPECT_NEAR(fit.rSquared, 1.0 - 4e34 / (1e38 * 5.0 + 4e34), 1e-12);
}

TEST(MottSchottkyFitTest, TwoPointsGiveTheLineButNoErrors) {
    const auto points = SyntheticCurve(kSilicon, -2.0, 0.0, 2);
    const MottSchottkyFit fit = FitMottSchottky(points, {-2.0, 0.0}, kSilicon.Constants());
    EXPECT_NEAR(fit.values.donorDensity / kSilicon.donorDensity, 1.0, 1e-12);
    EXPECT_NEAR(fit.values.diffusionPotential, kSilicon.diffusionPotential, 1e-12);
    EXPECT_FALSE(fit.standardErrors);
    EXPECT_EQ(fit.rSquared, 1.0);
}

// The range takes both ends, in either order, from points in any order; the residuals come in
// ascending V and belong to the points in the range only.
TEST(MottSchottkyFitTest, RangeSelectsItsPointsInclusively) {
    auto points = WithNoise(SyntheticCurve(kSilicon, -3.0, 0.0, 31), 0.01, 7);
    std::reverse(points.begin(), points.end());
    const MottSchottkyFit forward = FitMottSchottky(points, {-2.0, -1.0}, kSilicon.Constants());
    const MottSchottkyFit reversed = FitMottSchottky(points, {-1.0, -2.0}, kSilicon.Constants());
    EXPECT_EQ(forward.pointCount, 11);
    EXPECT_EQ(reversed.values.donorDensity, forward.values.donorDensity);
    EXPECT_EQ(reversed.range.low, -2.0);
    ASSERT_EQ(forward.residuals.size(), 11u);
    EXPECT_NEAR(forward.residuals.front().voltage, -2.0, 1e-12);
    EXPECT_NEAR(forward.residuals.back().voltage, -1.0, 1e-12);
    EXPECT_TRUE(std::is_sorted(forward.residuals.begin(), forward.residuals.end(),
                               [](const auto& a, const auto& b) { return a.voltage < b.voltage; }));
    const double sum =
        std::accumulate(forward.residuals.begin(), forward.residuals.end(), 0.0,
                        [](double total, const auto& r) { return total + r.residual; });
    EXPECT_NEAR(sum, 0.0, 1e-6 * std::fabs(forward.line.intercept));
}

struct FailureCase {
    const char* name;
    std::vector<MeasuredPoint> points;
    VoltageRange range;
    DeviceConstants constants;
    const char* message;
};

class FitFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FitFailureTest, SaysWhy) {
    const FailureCase& sample = GetParam();
    try {
        FitMottSchottky(sample.points, sample.range, sample.constants, SlopeSign::Falling);
        FAIL() << "no exception";
    } catch (const EFitError& error) {
        EXPECT_EQ(error.Message(), sample.message);
    }
}

const DeviceConstants kSiliconDevice{11.9, 1.0};

INSTANTIATE_TEST_SUITE_P(
    Cases, FitFailureTest,
    testing::Values(FailureCase{"NoPointInRange",
                                {{-1.0, 2e-10}, {0.0, 3e-10}},
                                {1.0, 2.0},
                                kSiliconDevice,
                                "範囲内の測定点が2点未満のため当てはめられません (0 点)"},
                    FailureCase{"OnePointInRange",
                                {{-1.0, 2e-10}, {0.0, 3e-10}},
                                {-0.5, 0.5},
                                kSiliconDevice,
                                "範囲内の測定点が2点未満のため当てはめられません (1 点)"},
                    FailureCase{"ZeroCapacitance",
                                {{-1.0, 2e-10}, {-0.5, 0.0}, {0.0, 3e-10}},
                                {-1.0, 0.0},
                                kSiliconDevice,
                                "範囲内に C ≤ 0 の測定点があるため当てはめられません (V = -0.5 V)"},
                    FailureCase{"NegativeCapacitance",
                                {{-1.0, -2e-10}, {0.0, 3e-10}},
                                {-1.0, 0.0},
                                kSiliconDevice,
                                "範囲内に C ≤ 0 の測定点があるため当てはめられません (V = -1 V)"},
                    FailureCase{
                        "AllVoltagesEqual",
                        {{0.25, 2e-10}, {0.25, 3e-10}, {0.25, 4e-10}},
                        {0.0, 1.0},
                        kSiliconDevice,
                        "範囲内の測定点の電圧がすべて等しいため当てはめられません (V = 0.25 V)"},
                    FailureCase{"FlatCurve",
                                {{-1.0, 2e-10}, {0.0, 2e-10}},
                                {-1.0, 0.0},
                                kSiliconDevice,
                                "1/C² の傾きが負ではないため当てはめられません (傾き 0 F⁻²/V)"},
                    FailureCase{"CapacitanceFallsTowardsForwardBias",
                                {{-1.0, 1e-10}, {0.0, 5e-11}},
                                {-1.0, 0.0},
                                kSiliconDevice,
                                "1/C² の傾きが負ではないため当てはめられません (傾き 3e+20 F⁻²/V)"},
                    FailureCase{"ZeroPermittivity",
                                {{-1.0, 2e-10}, {0.0, 3e-10}},
                                {-1.0, 0.0},
                                {0.0, 1.0},
                                "比誘電率 ε_r と電極面積 S は正の数でなければなりません"},
                    FailureCase{"NegativeArea",
                                {{-1.0, 2e-10}, {0.0, 3e-10}},
                                {-1.0, 0.0},
                                {11.9, -1.0},
                                "比誘電率 ε_r と電極面積 S は正の数でなければなりません"},
                    FailureCase{"InverseSquareBeyondDoubles",
                                {{-1.0, 1e-170}, {0.0, 3e-10}},
                                {-1.0, 0.0},
                                kSiliconDevice,
                                "範囲内に 1/C² が倍精度の範囲を超える測定点があります (V = -1 V)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace

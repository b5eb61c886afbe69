#include "analysis/admittance/ArrheniusFit.h"

#include "tests/support/SyntheticAdmittance.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<ArrheniusPoint> ExactPoints(const TrueLevel& level, double low, double high,
                                        int count) {
    std::vector<ArrheniusPoint> points;
    for (int index = 0; index < count; ++index) {
        const double temperature = low + (high - low) * index / (count - 1);
        points.push_back({temperature, TruePeakFrequency(level, temperature)});
    }
    return points;
}

class ExactArrheniusTest : public testing::TestWithParam<TrueLevel> {};

// Peaks exactly on ω₀ = 2 ξ₀ T² exp(−E_a/kT): E_a and ξ₀ to rounding, zero standard errors, the
// plot's coordinates as the formula has them.
TEST_P(ExactArrheniusTest, RecoversTheLevel) {
    const TrueLevel& level = GetParam();
    const auto points = ExactPoints(level, 100.0, 200.0, 11);
    const ArrheniusFit fit = FitArrhenius(points);
    EXPECT_EQ(fit.pointCount, 11);
    EXPECT_EQ(fit.lowK, 100.0);
    EXPECT_EQ(fit.highK, 200.0);
    EXPECT_NEAR(fit.activationEnergyEv / level.activationEnergyEv, 1.0, 1e-12);
    EXPECT_NEAR(fit.prefactor / level.prefactor, 1.0, 1e-10);
    ASSERT_TRUE(fit.activationEnergyStderrEv && fit.prefactorStderr);
    EXPECT_LT(*fit.activationEnergyStderrEv, 1e-12);
    EXPECT_LT(*fit.prefactorStderr / fit.prefactor, 1e-10);
    EXPECT_NEAR(fit.rSquared, 1.0, 1e-14);
    EXPECT_DOUBLE_EQ(ArrheniusX(points[0]), 0.01);
    EXPECT_DOUBLE_EQ(ArrheniusY(points[0]),
                     std::log(TrueEmissionRate(level, 100.0) / (100.0 * 100.0)));
    EXPECT_NEAR(EmissionRate(level.activationEnergyEv, level.prefactor, 150.0) /
                    TrueEmissionRate(level, 150.0),
                1.0, 1e-14);
}

INSTANTIATE_TEST_SUITE_P(Levels, ExactArrheniusTest,
                         testing::Values(kShallowLevel, kDeepLevel, TrueLevel{0.5, 1e9, 0}));

// With a scatter of 5 % on f₀ the standard errors are those of the line: over 400 draws the
// spread of E_a and ln ξ₀ about the truth is the mean standard error, within 15 %.
TEST(ArrheniusFitTest, StandardErrorsMatchTheScatter) {
    std::mt19937 generator(3);
    std::normal_distribution<double> normal(0.0, 0.05);
    double squaredEnergy = 0.0, squaredLogPrefactor = 0.0, energyErrors = 0.0,
           prefactorErrors = 0.0;
    const int draws = 400;
    for (int draw = 0; draw < draws; ++draw) {
        auto points = ExactPoints(kDeepLevel, 150.0, 260.0, 12);
        for (ArrheniusPoint& point : points) {
            point.frequencyHz *= std::exp(normal(generator));
        }
        const ArrheniusFit fit = FitArrhenius(points);
        squaredEnergy += std::pow(fit.activationEnergyEv - kDeepLevel.activationEnergyEv, 2);
        squaredLogPrefactor += std::pow(std::log(fit.prefactor / kDeepLevel.prefactor), 2);
        energyErrors += *fit.activationEnergyStderrEv;
        prefactorErrors += *fit.prefactorStderr / fit.prefactor;
    }
    EXPECT_NEAR(energyErrors / draws / std::sqrt(squaredEnergy / draws), 1.0, 0.15);
    EXPECT_NEAR(prefactorErrors / draws / std::sqrt(squaredLogPrefactor / draws), 1.0, 0.15);
}

TEST(ArrheniusFitTest, TwoPointsHaveNoStandardErrors) {
    const ArrheniusFit fit = FitArrhenius(ExactPoints(kShallowLevel, 100.0, 120.0, 2));
    EXPECT_NEAR(fit.activationEnergyEv, kShallowLevel.activationEnergyEv, 1e-12);
    EXPECT_FALSE(fit.activationEnergyStderrEv);
    EXPECT_FALSE(fit.prefactorStderr);
}

struct RefusedCase {
    std::string name;
    std::vector<ArrheniusPoint> points;
    std::string message;
};

class RefusedArrheniusTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedArrheniusTest, SaysWhy) {
    EXPECT_EQ(ThrownMessage([] { FitArrhenius(GetParam().points); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusedArrheniusTest,
    testing::Values(
        RefusedCase{"OnePoint",
                    {{100, 1e3}},
                    "アレニウスの当てはめには2つ以上の温度のピークが必要です (1 点)"},
        RefusedCase{"SameTemperature",
                    {{100, 1e3}, {100, 2e3}, {100, 3e3}},
                    "アレニウスの当てはめには異なる温度のピークが必要です"},
        RefusedCase{"ZeroTemperature",
                    {{0, 1e3}, {100, 2e3}},
                    "アレニウスの点には正の温度と周波数が必要です"},
        RefusedCase{"NaNFrequency",
                    {{90, NAN}, {100, 2e3}},
                    "アレニウスの点には正の温度と周波数が必要です"},
        // ω₀/T² rising by e^800 between 1 and 2 K: ξ₀ is exp(1600)/2
        RefusedCase{"PrefactorBeyondDouble",
                    {{1, 1e-300}, {2, 1e300}},
                    "ξ₀ が有限の数になりません (1/T = 0 への外挿が double の範囲を超えます)"},
        RefusedCase{"FrequencyFallingWithTemperature",
                    {{100, 1e4}, {110, 1e3}, {120, 1e2}},
                    "ω₀/T² が温度とともに大きくならないため、熱で活性化される準位ではありません "
                    "(E_a ≤ 0)"}),
    CaseName<RefusedCase>);

} // namespace

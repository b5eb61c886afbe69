#include "analysis/fit/AutomaticFitRange.h"

#include "analysis/fit/FitError.h"
#include "analysis/results/Warnings.h"
#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAngularFrequency = 2.0 * 3.14159265358979 * 1e6; // 1 MHz
constexpr int kBentPoints = 6;

// A sweep from forward to reverse bias (so the first points come first in the file) whose first
// points see a series resistance: C_measured = C / (1 + (ωRC)²). The rest is the clean curve.
std::vector<MeasuredPoint> SweepWithSeriesResistanceBend() {
    auto points = SyntheticCurve(kSilicon, -4.0, 0.7, 48);
    std::reverse(points.begin(), points.end());
    const double resistance = 200.0;
    for (int index = 0; index < kBentPoints; ++index) {
        MeasuredPoint& point = points[static_cast<std::size_t>(index)];
        const double loss = kAngularFrequency * resistance * point.capacitance;
        point.capacitance /= 1.0 + loss * loss;
    }
    return points;
}

TEST(AutomaticFitRangeTest, FindsTheStraightPartBeforeASeriesResistanceBend) {
    const auto points = SweepWithSeriesResistanceBend();
    const double firstStraightVoltage = points[kBentPoints].voltage;
    const MottSchottkyFit fit = FitAutomaticRange(points, kSilicon.Constants());
    EXPECT_EQ(fit.range.low, -4.0);
    EXPECT_EQ(fit.range.high, firstStraightVoltage);
    EXPECT_EQ(fit.pointCount, 48 - kBentPoints);
    EXPECT_NEAR(fit.values.donorDensity / kSilicon.donorDensity, 1.0, 1e-9);
    EXPECT_NEAR(fit.values.diffusionPotential / kSilicon.diffusionPotential, 1.0, 1e-9);
    EXPECT_TRUE(fit.outliers.empty());
}

// Under noise R² alone would often settle on five or ten points somewhere in the straight part;
// weighed by the degrees of freedom it keeps most of it, and never reaches into the bend.
TEST(AutomaticFitRangeTest, TakesMostOfTheStraightPartUnderNoise) {
    const auto clean = SweepWithSeriesResistanceBend();
    const double firstStraightVoltage = clean[kBentPoints].voltage;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const MottSchottkyFit fit =
            FitAutomaticRange(WithNoise(clean, 0.002, seed), kSilicon.Constants());
        EXPECT_LE(fit.range.high, firstStraightVoltage) << "seed " << seed;
        EXPECT_GE(fit.pointCount, 3 * (48 - kBentPoints) / 4) << "seed " << seed;
    }
}

// Two readings at every voltage: a run never ends between them, so the range's refit takes
// exactly the run's points.
TEST(AutomaticFitRangeTest, KeepsPointsOfEqualVoltageTogether) {
    auto points = SweepWithSeriesResistanceBend();
    const auto again = WithNoise(points, 0.001, 3);
    points.insert(points.end(), again.begin(), again.end());
    const MottSchottkyFit fit = FitAutomaticRange(points, kSilicon.Constants());
    EXPECT_EQ(fit.pointCount % 2, 0);
    EXPECT_EQ(static_cast<std::size_t>(fit.pointCount), fit.residuals.size());
}

TEST(AutomaticFitRangeTest, SkipsPointsWithoutCapacitance) {
    auto points = SyntheticCurve(kSilicon, -4.0, 0.0, 20);
    points[3].capacitance = 0.0;
    const MottSchottkyFit fit = FitAutomaticRange(points, kSilicon.Constants());
    EXPECT_GT(fit.range.low, points[3].voltage);
    EXPECT_EQ(fit.pointCount, 16);
}

// A second, more highly doped layer near the surface: beyond the knee the 1/C² line goes on with a
// third of its slope, so the curve bends near forward bias without any loss.
std::vector<MeasuredPoint> SweepWithSecondLayer(int count, double knee) {
    auto points = SyntheticCurve(kSilicon, -4.0, 0.7, count);
    const InverseSquareLine line = MottSchottkyLine(
        {kSilicon.donorDensity, kSilicon.diffusionPotential}, kSilicon.Constants());
    for (MeasuredPoint& point : points) {
        if (point.voltage > knee) {
            const double atKnee = line.intercept + line.slope * knee;
            point.capacitance = 1.0 / std::sqrt(atKnee + line.slope / 3.0 * (point.voltage - knee));
        }
    }
    return points;
}

TEST(AutomaticFitRangeTest, FindsTheWholeStraightPartOfManyExactPoints) {
    const auto points = SweepWithSecondLayer(2001, 0.2);
    const MottSchottkyFit fit = FitAutomaticRange(points, kSilicon.Constants());
    EXPECT_EQ(fit.range.low, -4.0);
    std::size_t lastStraight = 0;
    while (points[lastStraight + 1].voltage <= 0.2) {
        ++lastStraight;
    }
    EXPECT_EQ(fit.range.high, points[lastStraight].voltage);
    EXPECT_NEAR(fit.values.diffusionPotential, kSilicon.diffusionPotential, 1e-9);
    EXPECT_TRUE(fit.outliers.empty());
}

// 4·10⁶ points with 0.1 % noise: the short runs are scored from their own points, so none of
// them passes for exact (a 5-point run over 3.3 µV once gave N_D 2.2 × 10¹², V_d −1.5 V).
TEST(AutomaticFitRangeTest, TakesTheWholeLineOfAVeryLongNoisyCurve) {
    const auto points = WithNoise(SyntheticCurve(kSilicon, -3.0, 0.3, 4000000), 0.001, 5);
    const MottSchottkyFit fit = FitAutomaticRange(points, kSilicon.Constants());
    EXPECT_GT(fit.pointCount, 1000000);
    EXPECT_NEAR(fit.values.donorDensity / kSilicon.donorDensity, 1.0, 1e-3);
    EXPECT_NEAR(fit.values.diffusionPotential, kSilicon.diffusionPotential, 1e-3);
    EXPECT_TRUE(fit.outliers.empty());
}

struct OutlierCase {
    const char* name;
    std::vector<MeasuredPoint> points;
    std::vector<MeasuredPoint> outliers;
};

std::vector<MeasuredPoint> WithPoint(std::vector<MeasuredPoint> points, MeasuredPoint extra) {
    points.push_back(extra);
    return points;
}

std::vector<MeasuredPoint> WithSpike(std::vector<MeasuredPoint> points, std::size_t index) {
    points[index].capacitance *= 1.2;
    return points;
}

const auto kNoisyLine = WithNoise(SyntheticCurve(kSilicon, -3.0, 0.0, 1000), 0.001, 9);
const auto kShortNoisyLine = WithNoise(SyntheticCurve(kSilicon, -3.0, 0.0, 40), 0.001, 9);

class AutomaticFitRangeOutlierTest : public testing::TestWithParam<OutlierCase> {};

// The outliers are left out and named; the rest gives the junction.
TEST_P(AutomaticFitRangeOutlierTest, LeavesThemOutAndNamesThem) {
    const MottSchottkyFit fit = FitAutomaticRange(GetParam().points, kSilicon.Constants());
    ASSERT_EQ(fit.outliers.size(), GetParam().outliers.size());
    for (std::size_t index = 0; index < fit.outliers.size(); ++index) {
        EXPECT_EQ(fit.outliers[index].voltage, GetParam().outliers[index].voltage);
    }
    EXPECT_GE(fit.range.low, -3.0);
    EXPECT_NEAR(fit.values.donorDensity / kSilicon.donorDensity, 1.0, 0.01);
    EXPECT_NEAR(fit.values.diffusionPotential, kSilicon.diffusionPotential, 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutomaticFitRangeOutlierTest,
    testing::Values(
        // A sentinel row, as instruments write for a reading that failed.
        OutlierCase{"SentinelRow", WithPoint(kNoisyLine, {-9999.0, 1e-12}), {{-9999.0, 1e-12}}},
        OutlierCase{"TypoInVoltage",
                    WithPoint(kShortNoisyLine, {-300.0, kShortNoisyLine[0].capacitance}),
                    {{-300.0, 0.0}}},
        OutlierCase{"SpikeInCapacitance", WithSpike(kShortNoisyLine, 20), {kShortNoisyLine[20]}},
        OutlierCase{"SpikeAtTheEnd", WithSpike(kShortNoisyLine, 39), {kShortNoisyLine[39]}},
        OutlierCase{"None", kNoisyLine, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Constant C with noise and one spike: no run's line describes it, and 自動 says so; a typed
// range still fits, with the warnings.
std::vector<MeasuredPoint> ConstantWithSpike() {
    std::vector<MeasuredPoint> points;
    for (int index = 0; index < 20; ++index) {
        points.push_back({-3.0 + 0.15 * index, 100e-12});
    }
    points = WithNoise(points, 0.001, 4);
    points[12].capacitance = 80e-12;
    return points;
}

// Under noise the range stops before the bend, so V_d stays within two standard errors of the
// true one, as it would in about 95 % of the trials on a straight line.
struct BendCase {
    const char* name;
    std::vector<MeasuredPoint> (*sweep)();
    double noise;
};

class BendUnderNoiseTest : public testing::TestWithParam<BendCase> {};

TEST_P(BendUnderNoiseTest, DiffusionPotentialWithinTwoStandardErrors) {
    const BendCase& bend = GetParam();
    const auto clean = bend.sweep();
    int within = 0;
    constexpr int kTrials = 40;
    for (unsigned seed = 1; seed <= kTrials; ++seed) {
        const MottSchottkyFit fit =
            FitAutomaticRange(WithNoise(clean, bend.noise, seed), kSilicon.Constants());
        ASSERT_TRUE(fit.standardErrors);
        const double deviation = fit.values.diffusionPotential - kSilicon.diffusionPotential;
        within += std::fabs(deviation) <= 2.0 * fit.standardErrors->diffusionPotential ? 1 : 0;
    }
    EXPECT_GE(within, kTrials * 85 / 100) << bend.name;
}

INSTANTIATE_TEST_SUITE_P(
    Bends, BendUnderNoiseTest,
    testing::Values(BendCase{"SeriesResistance", SweepWithSeriesResistanceBend, 0.002},
                    BendCase{"SecondLayer", [] { return SweepWithSecondLayer(60, 0.2); }, 0.001},
                    BendCase{"SecondLayerLowNoise", [] { return SweepWithSecondLayer(200, 0.3); },
                             0.0002}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct AutomaticFailureCase {
    const char* name;
    std::vector<MeasuredPoint> points;
    const char* message;
};

class AutomaticFitRangeFailureTest : public testing::TestWithParam<AutomaticFailureCase> {};

TEST_P(AutomaticFitRangeFailureTest, SaysWhy) {
    try {
        FitAutomaticRange(GetParam().points, kSilicon.Constants(), SlopeSign::Falling);
        FAIL() << "no exception";
    } catch (const EFitError& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
}

TEST(AutomaticFitRangeTest, ATypedRangeThatNoLineDescribesFitsWithWarnings) {
    const auto points = ConstantWithSpike();
    const MottSchottkyFit fit = FitMottSchottky(points, {-1.25, -0.5}, kSilicon.Constants());
    const auto warnings = FitWarnings(fit, true, {});
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.front().rfind("R² = ", 0), 0u) << warnings.front();
}

std::vector<MeasuredPoint> RisingInverseSquare() {
    auto points = SyntheticCurve(kSilicon, -4.0, 0.0, 10);
    for (MeasuredPoint& point : points) {
        point.voltage = -point.voltage;
    }
    return points;
}

std::vector<MeasuredPoint> EveryFourthPointWithoutCapacitance() {
    auto points = SyntheticCurve(kSilicon, -4.0, 0.0, 16);
    for (std::size_t index = 3; index < points.size(); index += 4) {
        points[index].capacitance = -1e-12;
    }
    return points;
}

const char* const kNoRun = "自動で選べる範囲がありません: C > 0 で 1/C² の傾きが負の、曲がりのない"
                           "連続した5点以上の範囲が見つかりません";

INSTANTIATE_TEST_SUITE_P(
    Cases, AutomaticFitRangeFailureTest,
    testing::Values(AutomaticFailureCase{"FourPoints", SyntheticCurve(kSilicon, -1.0, 0.0, 4),
                                         "自動で範囲を選ぶには5点以上の測定点が必要です (4 点)"},
                    AutomaticFailureCase{"RisingInverseSquare", RisingInverseSquare(), kNoRun},
                    AutomaticFailureCase{"NoFiveGoodPointsInARow",
                                         EveryFourthPointWithoutCapacitance(), kNoRun},
                    AutomaticFailureCase{
                        "NoLineDescribesTheRun", ConstantWithSpike(),
                        "自動で選べる範囲がありません: 直線が測定を表す範囲がありません (最も直線に"
                        "近い 5 点 -1.65〜-0.9 V で R² 0.408、N_D の相対誤差 70 %。R² が 0.9 以上"
                        "で相対誤差が 10 % 以下の範囲だけを選びます)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace

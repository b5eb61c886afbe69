#include "analysis/admittance/AdmittancePeaks.h"

#include "tests/support/SyntheticAdmittance.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

const TrueAdmittance kOneLevel{kTrueHighFrequencyCapacitance, {kShallowLevel}};
const TrueAdmittance kTwoLevels{kTrueHighFrequencyCapacitance, {kShallowLevel, kDeepLevel}};
constexpr double kLowHz = 20.0;
constexpr double kHighHz = 2e6;
constexpr int kPoints = 51; // 10 a decade
const double kPointSpacing = std::log(10.0) / 10;

CapacitanceDerivative DerivativeAt(const TrueAdmittance& junction, double temperatureK,
                                   double noise = 0.0, unsigned seed = 1) {
    auto points = SyntheticCfCurve(junction, temperatureK, kLowHz, kHighHz, kPoints);
    if (noise > 0.0) {
        points = WithCfNoise(std::move(points), noise, seed);
    }
    return DerivativeOf(points, kDefaultDerivativeWindow);
}

class OneLevelTest : public testing::TestWithParam<double> {};

// From 85 K (f₀ 88 Hz, 2 points from the low end of D) to 155 K (480 kHz, 4 points from the high
// end): one peak, its f₀ within a tenth of a point spacing of ω₀/2π without noise and its height
// ΔC/2 less the smoothing of the window and of the parabola (7 % at 10 points a decade); with
// 0.2 % noise the truth lies within three standard errors in 19 of 20 seeds or more.
TEST_P(OneLevelTest, FindsTheStepAtItsEmissionRate) {
    const double temperature = GetParam();
    const double truth = TruePeakFrequency(kShallowLevel, temperature);
    const auto exact = FindPeaks(DerivativeAt(kOneLevel, temperature));
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_LT(std::fabs(std::log(exact[0].frequencyHz / truth)), 0.1 * kPointSpacing);
    EXPECT_NEAR(exact[0].height / (kShallowLevel.step / 2), 0.93, 0.02);
    EXPECT_FALSE(exact[0].placedByUser);
    int within = 0;
    double largestError = 0.0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const auto peaks = FindPeaks(DerivativeAt(kOneLevel, temperature, 0.002, seed));
        ASSERT_EQ(peaks.size(), 1u) << seed;
        ASSERT_TRUE(peaks[0].standardErrorHz);
        const double error = std::fabs(peaks[0].frequencyHz - truth);
        within += error <= 3.0 * *peaks[0].standardErrorHz ? 1 : 0;
        largestError = std::max(largestError, std::fabs(std::log(peaks[0].frequencyHz / truth)));
    }
    EXPECT_GE(within, 19);
    EXPECT_LT(largestError, 0.5 * kPointSpacing);
}

INSTANTIATE_TEST_SUITE_P(Temperatures, OneLevelTest,
                         testing::Values(85.0, 100.0, 120.0, 140.0, 155.0));

// Both levels inside the range at 155 K (f₀ 120 Hz and 479 kHz): two peaks, in ascending f₀.
TEST(AdmittancePeaksTest, TwoLevelsGiveTwoPeaks) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const auto peaks = FindPeaks(DerivativeAt(kTwoLevels, 155.0, 0.002, seed));
        ASSERT_EQ(peaks.size(), 2u) << seed;
        EXPECT_LT(std::fabs(std::log(peaks[0].frequencyHz / TruePeakFrequency(kDeepLevel, 155.0))),
                  kPointSpacing);
        EXPECT_LT(
            std::fabs(std::log(peaks[1].frequencyHz / TruePeakFrequency(kShallowLevel, 155.0))),
            kPointSpacing);
    }
}

struct StepFreeCase {
    std::string name;
    TrueAdmittance junction;
    double temperatureK;
};

// The case by its name in failure messages, not as bytes.
void PrintTo(const StepFreeCase& row, std::ostream* stream) {
    *stream << row.name;
}

class StepFreeTest : public testing::TestWithParam<StepFreeCase> {};

// A curve without a step inside the range reports no peak, without noise and in each of 200
// seeds of 0.2 % noise.
TEST_P(StepFreeTest, ReportsNoPeak) {
    const StepFreeCase& row = GetParam();
    EXPECT_TRUE(FindPeaks(DerivativeAt(row.junction, row.temperatureK)).empty());
    int curvesWithPeaks = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        curvesWithPeaks +=
            FindPeaks(DerivativeAt(row.junction, row.temperatureK, 0.002, seed)).empty() ? 0 : 1;
    }
    EXPECT_EQ(curvesWithPeaks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, StepFreeTest,
    testing::Values(
        StepFreeCase{"NoLevel", {kTrueHighFrequencyCapacitance, {}}, 300.0},
        StepFreeCase{"LevelsFrozen", kTwoLevels, 65.0},
        StepFreeCase{"LevelsAllAnswering", kTwoLevels, 320.0},
        // the deep level's f₀ at 2.8 MHz: C still falls at the end, D has no top
        StepFreeCase{"StepBeyondTheHighEnd", {kTrueHighFrequencyCapacitance, {kDeepLevel}}, 270.0},
        StepFreeCase{"StepBelowTheLowEnd", kOneLevel, 75.0}),
    CaseName<StepFreeCase>);

// A step a thousandth of C high is in the noise of 0.2 %, and no peak; the same step without noise
// is one.
TEST(AdmittancePeaksTest, AStepInTheNoiseIsNoPeak) {
    const TrueAdmittance weak{kTrueHighFrequencyCapacitance, {{0.12, 5e5, 1e-11}}};
    EXPECT_EQ(FindPeaks(DerivativeAt(weak, 130.0)).size(), 1u);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        EXPECT_TRUE(FindPeaks(DerivativeAt(weak, 130.0, 0.002, seed)).empty()) << seed;
    }
}

// Placing a peak by hand: near a top it snaps to the refined top; off any top it stays where it
// was put, without a standard error; outside the derivative's range it is refused.
TEST(AdmittancePeaksTest, PeakNearSnapsToATopWithinHalfAWindow) {
    const CapacitanceDerivative derivative = DerivativeAt(kOneLevel, 130.0);
    const AdmittancePeak found = FindPeaks(derivative).at(0);
    const AdmittancePeak snapped = PeakNear(derivative, found.frequencyHz * 1.4);
    EXPECT_TRUE(snapped.placedByUser);
    EXPECT_EQ(snapped.frequencyHz, found.frequencyHz);
    EXPECT_EQ(snapped.standardErrorHz, found.standardErrorHz);

    const DerivativePoint& third = derivative.points[2];
    const DerivativePoint& fourth = derivative.points[3];
    const double between = std::sqrt(third.frequencyHz * fourth.frequencyHz);
    const AdmittancePeak placed = PeakNear(derivative, between);
    EXPECT_TRUE(placed.placedByUser);
    EXPECT_EQ(placed.frequencyHz, between);
    EXPECT_FALSE(placed.standardErrorHz);
    EXPECT_NEAR(placed.height / ((third.value + fourth.value) / 2), 1.0, 1e-12);

    EXPECT_EQ(ThrownMessage([&] { PeakNear(derivative, 10.0); }),
              "ピークは −f dC/df のある 31.7 Hz〜1.26 MHz に置けます");
    EXPECT_EQ(ThrownMessage([] { PeakNear(CapacitanceDerivative{}, 100.0); }),
              "−f dC/df の点がないためピークを置けません");
}

} // namespace

#include "analysis/admittance/CapacitanceDerivative.h"

#include "analysis/admittance/AdmittanceError.h"
#include "tests/support/SyntheticAdmittance.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const TrueAdmittance kOneLevel{kTrueHighFrequencyCapacitance, {kShallowLevel}};

// The slope of C against ln f over the window by the normal equations in long double, a second
// computation of the same formula that shares no code with the library's two-pass fit.
long double ReferenceSlope(const std::vector<FrequencyPoint>& points, std::size_t centre,
                           std::size_t half) {
    long double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t index = centre - half; index <= centre + half; ++index) {
        const long double x = std::log(static_cast<long double>(points[index].frequencyHz));
        const long double y = points[index].capacitance;
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

class DerivativeWindowTest : public testing::TestWithParam<int> {};

// Noise-free C–f at 130 K, where the shallow level's f₀ (~60 kHz) lies inside 20 Hz – 2 MHz: each
// point is −(the window's least-squares slope) to 10⁻⁹ of itself wherever D is at least 10⁻³ of
// its peak, and to 10⁻⁹ of the peak elsewhere (far out of the step D is a difference of nearly
// equal C, where rounding is all there is).
TEST_P(DerivativeWindowTest, IsTheNegatedLocalSlopeInLnF) {
    const int window = GetParam();
    const auto points = SyntheticCfCurve(kOneLevel, 130.0, 20.0, 2e6, 51);
    const CapacitanceDerivative derivative = DerivativeOf(points, window);
    const std::size_t half = static_cast<std::size_t>(window / 2);
    ASSERT_EQ(derivative.points.size(), points.size() - 2 * half);
    double peak = 0.0;
    for (const DerivativePoint& point : derivative.points) {
        peak = std::max(peak, point.value);
    }
    double worst = 0.0;
    for (std::size_t index = 0; index < derivative.points.size(); ++index) {
        const DerivativePoint& point = derivative.points[index];
        EXPECT_EQ(point.frequencyHz, points[index + half].frequencyHz);
        const double expected = static_cast<double>(-ReferenceSlope(points, index + half, half));
        const double scale = std::fabs(expected) >= 1e-3 * peak ? std::fabs(expected) : peak;
        worst = std::max(worst, std::fabs(point.value - expected) / scale);
    }
    EXPECT_LT(worst, 1e-9);
    RecordProperty("largest_relative_deviation", testing::PrintToString(worst));
}

INSTANTIATE_TEST_SUITE_P(Windows, DerivativeWindowTest, testing::Values(3, 5, 11, 21));

// The physics the derivative stands for: sampled densely (40 points a decade) the top of D is the
// step's half height ΔC/2 at f₀ = ω₀/2π, to the smoothing of a 5-point window (0.4 %).
TEST(CapacitanceDerivativeTest, PeaksAtHalfTheStepAtTheEmissionRate) {
    const double f0 = TruePeakFrequency(kShallowLevel, 130.0);
    const auto points = SyntheticCfCurve(kOneLevel, 130.0, 20.0, 2e6, 201);
    const CapacitanceDerivative derivative = DerivativeOf(points, 5);
    const auto top = std::max_element(
        derivative.points.begin(), derivative.points.end(),
        [](const DerivativePoint& a, const DerivativePoint& b) { return a.value < b.value; });
    EXPECT_NEAR(top->value / (kShallowLevel.step / 2), 1.0, 5e-3);
    EXPECT_NEAR(std::log(top->frequencyHz / f0), 0.0, std::log(10.0) / 40);
}

// C = a − b ln f exactly: D = b, with no scatter; the order of the points does not matter.
TEST(CapacitanceDerivativeTest, StraightLineInLnFGivesItsSlope) {
    std::vector<FrequencyPoint> points;
    for (int index = 8; index >= 0; --index) {
        const double frequency = 100.0 * std::pow(2.0, index);
        points.push_back({frequency, 5e-9 - 2e-11 * std::log(frequency)});
    }
    const CapacitanceDerivative derivative = DerivativeOf(points, 3);
    ASSERT_EQ(derivative.points.size(), 7u);
    EXPECT_EQ(derivative.points.front().frequencyHz, 200.0);
    for (const DerivativePoint& point : derivative.points) {
        EXPECT_NEAR(point.value / 2e-11, 1.0, 1e-9);
        EXPECT_LT(point.standardError, 1e-9 * 2e-11);
    }
    EXPECT_EQ(derivative.largestCapacitance, 5e-9 - 2e-11 * std::log(100.0));
}

// With 0.2 % noise on a flat C the noise estimate is the scatter of D itself, within 15 %, for
// every window: the median correction makes the small windows right too.
TEST(CapacitanceDerivativeTest, NoiseEstimateMatchesTheScatter) {
    const TrueAdmittance flat{kTrueHighFrequencyCapacitance, {}};
    for (const int window : {3, 5, 11}) {
        double sumSquares = 0.0;
        double sumEstimates = 0.0;
        int count = 0;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            const auto points =
                WithCfNoise(SyntheticCfCurve(flat, 300.0, 20.0, 2e6, 51), 0.002, seed);
            const CapacitanceDerivative derivative = DerivativeOf(points, window);
            for (const DerivativePoint& point : derivative.points) {
                sumSquares += point.value * point.value;
                ++count;
            }
            sumEstimates += DerivativeNoise(derivative);
        }
        const double scatter = std::sqrt(sumSquares / count);
        EXPECT_NEAR(sumEstimates / 40 / scatter, 1.0, 0.15) << window;
    }
}

TEST(CapacitanceDerivativeTest, TooFewPointsGiveNone) {
    const auto points = SyntheticCfCurve(kOneLevel, 130.0, 20.0, 2e6, 4);
    EXPECT_TRUE(DerivativeOf(points, 5).points.empty());
    EXPECT_EQ(DerivativeNoise(DerivativeOf(points, 5)), 0.0);
}

struct RefusedCase {
    std::string name;
    std::vector<FrequencyPoint> points;
    int window;
    std::string message;
};

class RefusedDerivativeTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDerivativeTest, SaysWhy) {
    EXPECT_EQ(ThrownMessage([] { DerivativeOf(GetParam().points, GetParam().window); }),
              GetParam().message);
}

const std::vector<FrequencyPoint> kFivePoints{
    {100, 2e-9}, {200, 1.9e-9}, {400, 1.8e-9}, {800, 1.7e-9}, {1600, 1.6e-9}};

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusedDerivativeTest,
    testing::Values(
        RefusedCase{"EvenWindow", kFivePoints, 4, "微分の窓は 3〜21 の奇数の点数です (4 点)"},
        RefusedCase{"WindowOne", kFivePoints, 1, "微分の窓は 3〜21 の奇数の点数です (1 点)"},
        RefusedCase{"WindowTooWide", kFivePoints, 23, "微分の窓は 3〜21 の奇数の点数です (23 点)"},
        RefusedCase{"ZeroFrequency",
                    {{0, 1e-9}, {100, 1e-9}, {200, 1e-9}},
                    3,
                    "周波数は正の有限な数です (0 Hz)"},
        RefusedCase{"NegativeFrequency",
                    {{100, 1e-9}, {-50, 1e-9}, {200, 1e-9}},
                    3,
                    "周波数は正の有限な数です (-50 Hz)"},
        RefusedCase{"InfiniteCapacitance",
                    {{100, 1e-9}, {1000, INFINITY}, {200, 1e-9}},
                    3,
                    "容量が有限な数ではありません (1 kHz)"},
        RefusedCase{"CapacitanceOverflowsTheSlope",
                    {{100, 1e300}, {200, -1e308}, {400, 1e308}},
                    3,
                    "−f dC/df が有限の数になりません (200 Hz、C が double の範囲を超えます)"},
        RefusedCase{"SameFrequencyTwice",
                    {{100, 1e-9}, {1500, 1e-9}, {200, 1e-9}, {1500, 2e-9}},
                    3,
                    "同じ周波数の測定点が2つあります (1.5 kHz)"}),
    CaseName<RefusedCase>);

} // namespace

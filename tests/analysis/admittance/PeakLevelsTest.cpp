#include "analysis/admittance/PeakLevels.h"

#include "tests/support/SyntheticAdmittance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// The peaks of the two test levels between low and high K, each curve's in ascending f₀ as
// FindPeaks gives them, f₀ inside 30 Hz – 1.3 MHz only, with a relative scatter.
std::vector<CurvePeakFrequencies> SeriesPeaks(double low, double high, double step, double scatter,
                                              unsigned seed) {
    std::mt19937 generator(seed);
    std::normal_distribution<double> normal(0.0, scatter);
    std::vector<CurvePeakFrequencies> curves;
    for (double temperature = low; temperature <= high; temperature += step) {
        CurvePeakFrequencies curve{temperature, {}};
        for (const TrueLevel& level : {kDeepLevel, kShallowLevel}) {
            const double f0 = TruePeakFrequency(level, temperature) * std::exp(normal(generator));
            if (f0 > 30.0 && f0 < 1.3e6) {
                curve.frequenciesHz.push_back(f0);
            }
        }
        curves.push_back(curve);
    }
    return curves;
}

// Every peak of a level is that level's: its f₀ is within 20 % of the level's at that T.
void ExpectOneLevel(const PeakLevel& level, const std::vector<CurvePeakFrequencies>& curves,
                    const TrueLevel& truth) {
    for (const LevelPeak& peak : level.peaks) {
        const CurvePeakFrequencies& curve = curves[peak.curve];
        EXPECT_NEAR(curve.frequenciesHz[peak.peak] / TruePeakFrequency(truth, curve.temperatureK),
                    1.0, 0.2)
            << curve.temperatureK;
    }
}

// Two levels that share 150–165 K, with 5 % scatter, in steps of 5 K: two levels, none mixed,
// the shallow one (the colder) first, each with all its peaks.
TEST(PeakLevelsTest, FollowsTwoLevelsThroughTheirOverlap) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const auto curves = SeriesPeaks(60.0, 320.0, 5.0, 0.05, seed);
        const auto levels = FollowPeaks(curves);
        ASSERT_EQ(levels.size(), 2u) << seed;
        ExpectOneLevel(levels[0], curves, kShallowLevel);
        ExpectOneLevel(levels[1], curves, kDeepLevel);
        std::size_t peaks = 0;
        for (const auto& curve : curves) {
            peaks += curve.frequenciesHz.size();
        }
        EXPECT_EQ(levels[0].peaks.size() + levels[1].peaks.size(), peaks);
        EXPECT_TRUE(std::is_sorted(levels[1].peaks.begin(), levels[1].peaks.end(),
                                   [&](const LevelPeak& a, const LevelPeak& b) {
                                       return curves[a.curve].temperatureK <
                                              curves[b.curve].temperatureK;
                                   }));
    }
}

// The curves in any order, a curve missing a peak and one without a temperature: the same levels.
TEST(PeakLevelsTest, CurvesInAnyOrderWithGaps) {
    auto curves = SeriesPeaks(60.0, 320.0, 5.0, 0.0, 1);
    std::reverse(curves.begin(), curves.end());
    curves[20].frequenciesHz.clear();
    for (const std::size_t unknown : {3u, 17u, 30u, 41u}) {
        curves[unknown].temperatureK = NAN; // among the others, as curves without T come
    }
    const auto levels = FollowPeaks(curves);
    ASSERT_EQ(levels.size(), 2u);
    ExpectOneLevel(levels[0], curves, kShallowLevel);
    ExpectOneLevel(levels[1], curves, kDeepLevel);
    for (const PeakLevel& level : levels) {
        EXPECT_TRUE(std::is_sorted(
            level.peaks.begin(), level.peaks.end(), [&](const LevelPeak& a, const LevelPeak& b) {
                return curves[a.curve].temperatureK < curves[b.curve].temperatureK;
            }));
    }
}

// A peak seen at two temperatures only is no level; three are.
TEST(PeakLevelsTest, ALevelNeedsThreeTemperatures) {
    EXPECT_TRUE(FollowPeaks(std::vector<CurvePeakFrequencies>{{100, {1e3}}, {110, {3e3}}}).empty());
    const auto levels = FollowPeaks(
        std::vector<CurvePeakFrequencies>{{100, {1e3}}, {110, {3e3}}, {120, {8e3}}, {130, {}}});
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].peaks.size(), 3u);
}

// A peak far below where a level could be next begins a level of its own.
TEST(PeakLevelsTest, APeakOutOfReachBeginsALevel) {
    const auto levels = FollowPeaks(std::vector<CurvePeakFrequencies>{
        {100, {1e4}}, {110, {3e4, 10.0}}, {120, {8e4, 40.0}}, {130, {2e5, 150.0}}});
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].peaks.size(), 4u);
    EXPECT_EQ(levels[1].peaks.size(), 3u);
    EXPECT_EQ(levels[1].peaks[0].curve, 1u);
    EXPECT_EQ(levels[1].peaks[0].peak, 1u);
}

} // namespace

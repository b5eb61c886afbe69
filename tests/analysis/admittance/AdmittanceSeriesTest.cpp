#include "analysis/admittance/AdmittanceSeries.h"

#include "tests/support/SyntheticAdmittance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Series {
    std::vector<std::optional<double>> temperatures;
    std::vector<CurveAdmittance> curves;
};

// C–f from 20 Hz to 2 MHz (10 points a decade) at 60, 65, … 320 K with 0.2 % noise on C.
Series MeasuredSeries(const TrueAdmittance& junction, unsigned seed) {
    Series series;
    for (double temperature = 60.0; temperature <= 320.0; temperature += 5.0) {
        const auto points =
            WithCfNoise(SyntheticCfCurve(junction, temperature, 20.0, 2e6, 51), 0.002, seed++);
        series.temperatures.push_back(temperature);
        series.curves.push_back(AnalyseCurve(points, kDefaultDerivativeWindow));
    }
    return series;
}

void ExpectLevel(const LevelFit& level, const TrueLevel& truth, const std::string& name) {
    ASSERT_TRUE(level.fit) << *level.failure;
    const ArrheniusFit& fit = *level.fit;
    EXPECT_GE(fit.pointCount, 10);
    EXPECT_NEAR(fit.activationEnergyEv, truth.activationEnergyEv, 0.010);
    EXPECT_GT(fit.prefactor, truth.prefactor / 2);
    EXPECT_LT(fit.prefactor, truth.prefactor * 2);
    ASSERT_TRUE(fit.activationEnergyStderrEv && fit.prefactorStderr);
    // the truth within three standard errors, as the errors claim
    EXPECT_LT(std::fabs(fit.activationEnergyEv - truth.activationEnergyEv),
              3 * *fit.activationEnergyStderrEv);
    testing::Test::RecordProperty(
        name, "E_a " + std::to_string(fit.activationEnergyEv) + " ± " +
                  std::to_string(*fit.activationEnergyStderrEv) + " eV, xi0 " +
                  std::to_string(fit.prefactor) + " ± " + std::to_string(*fit.prefactorStderr) +
                  ", " + std::to_string(fit.pointCount) + " temperatures " +
                  std::to_string(fit.lowK) + "–" + std::to_string(fit.highK) + " K");
}

// Every curve whose levels' f₀ all lie a decade or more outside the measured range has no peak.
void ExpectNoPeakWithoutAStep(const Series& series, const TrueAdmittance& junction) {
    int stepFree = 0;
    for (std::size_t index = 0; index < series.curves.size(); ++index) {
        bool stepInside = false;
        for (const TrueLevel& level : junction.levels) {
            const double f0 = TruePeakFrequency(level, *series.temperatures[index]);
            stepInside = stepInside || (f0 > 2.0 && f0 < 2e7);
        }
        if (!stepInside) {
            ++stepFree;
            EXPECT_TRUE(series.curves[index].peaks.empty()) << *series.temperatures[index];
        }
    }
    EXPECT_GE(stepFree, 5);
}

class SeriesSeedTest : public testing::TestWithParam<unsigned> {};

TEST_P(SeriesSeedTest, OneLevelWithinTenMillielectronvolts) {
    const TrueAdmittance junction{kTrueHighFrequencyCapacitance, {kShallowLevel}};
    const Series series = MeasuredSeries(junction, GetParam() * 1000);
    const auto levels = FitLevels(series.temperatures, series.curves);
    ASSERT_EQ(levels.size(), 1u);
    ExpectLevel(levels[0], kShallowLevel, "shallow_level");
    ExpectNoPeakWithoutAStep(series, junction);
}

TEST_P(SeriesSeedTest, TwoLevelsWithinTenMillielectronvolts) {
    const TrueAdmittance junction{kTrueHighFrequencyCapacitance, {kShallowLevel, kDeepLevel}};
    const Series series = MeasuredSeries(junction, GetParam() * 1000);
    const auto levels = FitLevels(series.temperatures, series.curves);
    ASSERT_EQ(levels.size(), 2u);
    ExpectLevel(levels[0], kShallowLevel, "shallow_level");
    ExpectLevel(levels[1], kDeepLevel, "deep_level");
    ExpectNoPeakWithoutAStep(series, junction);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeriesSeedTest, testing::Values(1u, 2u, 3u, 4u, 5u));

TEST(AdmittanceSeriesTest, FailuresAreMessages) {
    const auto shortCurve = SyntheticCfCurve({1e-9, {}}, 300.0, 100.0, 1e4, 3);
    EXPECT_EQ(AnalyseCurve(shortCurve, 5).failure,
              "−f dC/df には窓の 5 点以上の測定点が必要です (3 点)");
    const std::vector<FrequencyPoint> twice{{100, 1e-9}, {100, 1e-9}, {200, 1e-9}};
    EXPECT_EQ(AnalyseCurve(twice, 3).failure, "同じ周波数の測定点が2つあります (100 Hz)");

    // Three curves without a temperature take part in no level; with temperatures they make one.
    const TrueAdmittance junction{kTrueHighFrequencyCapacitance, {kShallowLevel}};
    std::vector<CurveAdmittance> curves;
    for (const double temperature : {100.0, 110.0, 120.0}) {
        curves.push_back(AnalyseCurve(SyntheticCfCurve(junction, temperature, 20.0, 2e6, 51), 5));
    }
    const std::vector<std::optional<double>> unknown(3);
    EXPECT_TRUE(FitLevels(unknown, curves).empty());
    const std::vector<std::optional<double>> known{100.0, 110.0, 120.0};
    const auto levels = FitLevels(known, curves);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].fit->pointCount, 3);
    EXPECT_EQ(LevelPoints(levels[0].peaks, known, curves)[1].temperatureK, 110.0);
}

} // namespace

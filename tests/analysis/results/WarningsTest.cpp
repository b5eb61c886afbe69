#include "analysis/results/Warnings.h"

#include "analysis/fit/MottSchottkyFit.h"
#include "tests/support/SyntheticCurves.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FitWarningCase {
    const char* name;
    double donorDensity;
    double diffusionPotential;
    int points;
    std::vector<std::string> warnings;
    double rSquared = 1.0;
    double relativeError = 0.0; // σ(N_D)/N_D
    std::vector<double> outlierVoltages = {};
};

class FitWarningTest : public testing::TestWithParam<FitWarningCase> {};

TEST_P(FitWarningTest, SaysWhatCannotBe) {
    MottSchottkyFit fit;
    fit.values = {GetParam().donorDensity, GetParam().diffusionPotential};
    fit.pointCount = GetParam().points;
    fit.rSquared = GetParam().rSquared;
    fit.standardErrors = {GetParam().relativeError * GetParam().donorDensity, 0.01};
    for (const double voltage : GetParam().outlierVoltages) {
        fit.outliers.push_back({voltage, 1e-12});
    }
    EXPECT_EQ(FitWarnings(fit, true, {}), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Fits, FitWarningTest,
    testing::Values(
        FitWarningCase{"Plausible", 1e16, 0.8, 20, {}},
        FitWarningCase{"EdgesArePlausible", 1e22, -10.0, 5, {}},
        FitWarningCase{"DensityFromAWrongUnit",
                       2e40,
                       0.8,
                       20,
                       {"N_D = 2 × 10⁴⁰ cm⁻³ は 10¹⁰〜10²² cm⁻³ の外です: C の単位、S、ε_r "
                        "を確かめてください"}},
        FitWarningCase{"SwappedColumns",
                       1e16,
                       888.0,
                       4,
                       {"|V_d| = 888 V は 10 V を超えています: 範囲と V の列を確かめてください",
                        "範囲内の点が 4 点しかありません (5点未満では誤差があてになりません)"}},
        // A typed range over constant C with one spike: the line describes nothing.
        FitWarningCase{"LineDescribesNothing",
                       7.5e15,
                       0.8,
                       19,
                       {"R² = 0.225000 は 0.9 未満です: 直線が範囲の測定を表していません",
                        "N_D の相対誤差が 45 % で 10 % を超えています: 範囲の点が直線に乗って"
                        "いません"},
                       0.225,
                       0.45},
        FitWarningCase{"EdgesOfALineThatDescribes", 1e16, 0.8, 20, {}, 0.9, 0.1},
        FitWarningCase{"OutliersLeftOut",
                       1e16,
                       0.8,
                       20,
                       {"外れ値 2 点を自動の範囲から除きました (V = -9999, 1.5 V)"},
                       1.0,
                       0.0,
                       {-9999.0, 1.5}}),
    CaseName<FitWarningCase>);

bool Names(const std::vector<std::string>& warnings, const std::string& start) {
    for (const std::string& warning : warnings) {
        if (warning.starts_with(start)) {
            return true;
        }
    }
    return false;
}

// A line through the forward-bias bend leaves its residuals in long runs of one sign, though R²
// stays near 1; a range far from V₀ makes V_d a long extrapolation. A straight, noisy range says
// neither, nor does an exact computed curve, whose residuals are rounding.
TEST(FitWarningTest, ABendAndALongExtrapolationAreNamed) {
    std::vector<MeasuredPoint> bent = WithNoise(SyntheticCurve(kSilicon, -4.0, 0.5, 60), 0.001, 7);
    for (MeasuredPoint& point : bent) {
        if (point.voltage > -0.5) {
            point.capacitance *= 1.0 + 0.2 * (point.voltage + 0.5) * (point.voltage + 0.5);
        }
    }
    const std::string bend = "残差が直線の上下に偏っています (符号の連 ";
    const std::string extrapolation = "V_d は範囲 (幅 ";
    const MottSchottkyFit whole = FitMottSchottky(bent, {-4.0, 0.5}, kSilicon.Constants());
    EXPECT_GT(whole.rSquared, 0.99);
    EXPECT_TRUE(Names(FitWarnings(whole, true, {}), bend));
    const std::vector<std::string> straight =
        FitWarnings(FitMottSchottky(bent, {-4.0, -1.0}, kSilicon.Constants()), true, {});
    EXPECT_FALSE(Names(straight, bend));
    EXPECT_FALSE(Names(straight, extrapolation));
    const std::vector<std::string> far =
        FitWarnings(FitMottSchottky(bent, {-4.0, -3.7}, kSilicon.Constants()), true, {});
    EXPECT_TRUE(Names(far, extrapolation)) << (far.empty() ? "" : far.back());
    const std::vector<MeasuredPoint> exact = SyntheticCurve(kSilicon, -4.0, 0.5, 60);
    EXPECT_EQ(FitWarnings(FitMottSchottky(exact, {-4.0, 0.5}, kSilicon.Constants()), true, {}),
              std::vector<std::string>{});
}

TEST(DataWarningTest, SwappedColumnsAreNamed) {
    const std::vector<MeasuredPoint> swapped{{2e-10, -1.0}, {3e-10, 0.0}, {4e-10, -0.5}};
    const auto warnings = DataWarnings(swapped, {3}, {});
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "C ≤ 0 の行を 1 行除きました (3 行目)");
    EXPECT_NE(warnings[1].find("V と C の列が入れ替わって"), std::string::npos);
    EXPECT_NE(warnings[2].find("C の半分以上が負"), std::string::npos);
}

} // namespace

// An electrode's flat band in its result row and in the window's words: against the reference
// its potentials were measured against, and on the RHE scale when that reference is known and
// the pH given.

#include "analysis/results/FlatBandText.h"
#include "analysis/fit/FlatBand.h"
#include "analysis/fit/MottSchottkyFit.h"
#include "analysis/results/CurveResult.h"

#include "tests/support/SyntheticCurves.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kThermal = 1.380649e-23 * 298.15 / 1.602176634e-19; // kT/q at 25 °C

struct RheCase {
    const char* name;
    std::string reference;
    std::optional<double> ph;
    std::optional<double> offsetOfFlatBand; // E_RHE − E_fb; none: no RHE value
};

class FlatBandRheTest : public testing::TestWithParam<RheCase> {};

// An n-type electrode (1/C² rising with E) whose line meets 1/C² = 0 at V₀ = −0.8 V.
TEST_P(FlatBandRheTest, OnTheRheScale) {
    std::vector<MeasuredPoint> points;
    for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -4.0, 0.0, 41)) {
        points.push_back({-point.voltage, point.capacitance});
    }
    const MottSchottkyFit fit =
        FitMottSchottky(points, {0.0, 4.0}, kSilicon.Constants(), SlopeSign::Rising);
    MeasuredCurve curve;
    curve.name = "1";
    const CurveResult row = MakeCurveResult(
        "e.txt", curve, &fit,
        {1.0, 11.9, VoltageConvention::Electrode, GetParam().reference, GetParam().ph}, {});
    ASSERT_TRUE(row.flatbandPotential);
    EXPECT_NEAR(*row.flatbandPotential, -0.8 - kThermal, 1e-9);
    if (!GetParam().offsetOfFlatBand) {
        EXPECT_FALSE(row.flatbandRhe);
        return;
    }
    ASSERT_TRUE(row.flatbandRhe);
    EXPECT_NEAR(*row.flatbandRhe - *row.flatbandPotential, *GetParam().offsetOfFlatBand, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlatBandRheTest,
                         testing::Values(RheCase{"AgAgClAtPh7", "Ag/AgCl", 7.0,
                                                 0.197 + std::log(10.0) * kThermal * 7},
                                         RheCase{"SceAtPh0", "SCE", 0.0, 0.241},
                                         RheCase{"TypedOffsetAtPh13", "0.205", 13.0,
                                                 0.205 + std::log(10.0) * kThermal * 13},
                                         RheCase{"RheNeedsNoPh", "RHE", std::nullopt, 0.0},
                                         RheCase{"NoPh", "Ag/AgCl", std::nullopt, std::nullopt},
                                         RheCase{"UnknownReference", "Li/Li+", 7.0, std::nullopt},
                                         RheCase{"NoReference", "", 7.0, std::nullopt}),
                         CaseName<RheCase>);

TEST(FlatBandRheTest, NoneForADevice) {
    const MottSchottkyFit fit =
        FitMottSchottky(SyntheticCurve(kSilicon, -4.0, 0.0, 41), {-4.0, 0.0}, kSilicon.Constants());
    const CurveResult row = MakeCurveResult(
        "d.txt", MeasuredCurve{}, &fit, {1.0, 11.9, VoltageConvention::Device, "Ag/AgCl", 7.0}, {});
    EXPECT_FALSE(row.flatbandPotential);
    EXPECT_FALSE(row.flatbandRhe);
}

struct LinesCase {
    const char* name;
    std::string reference;
    std::optional<double> ph;
    std::optional<double> rhe; // as MakeCurveResult gave it
    std::vector<std::string> lines;
};

class FlatBandLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(FlatBandLinesTest, SayWhatTheFlatBandIsAgainst) {
    CurveResult row;
    row.polarity = Polarity::N;
    row.flatbandPotential = -0.9;
    row.diffusionPotentialError = 0.0012;
    row.flatbandRhe = GetParam().rhe;
    EXPECT_EQ(FlatBandLines(row, GetParam().reference, GetParam().ph, {}), GetParam().lines);
}

const std::string kAgainstAgAgCl =
    "E_fb = -0.9000 ± 0.0012 V vs Ag/AgCl (sat. KCl) (V₀ − kT/q、T = 298.15 K)";

INSTANTIATE_TEST_SUITE_P(
    Cases, FlatBandLinesTest,
    testing::Values(
        LinesCase{"AgAgClAtPh7",
                  "Ag/AgCl",
                  7.0,
                  -0.28888,
                  {kAgainstAgAgCl, "E_fb = -0.2889 ± 0.0012 V vs RHE (pH 7)"}},
        LinesCase{"Rhe",
                  "RHE",
                  std::nullopt,
                  -0.9,
                  {"E_fb = -0.9000 ± 0.0012 V vs RHE (V₀ − kT/q、T = 298.15 K)"}},
        LinesCase{"NoPh",
                  "Ag/AgCl",
                  std::nullopt,
                  std::nullopt,
                  {kAgainstAgAgCl, "RHE 基準の E_fb には pH を入力してください"}},
        LinesCase{"TypedOffset",
                  "0.205",
                  std::nullopt,
                  std::nullopt,
                  {"E_fb = -0.9000 ± 0.0012 V vs 参照電極 (0.205 V vs SHE) (V₀ − kT/q、T = "
                   "298.15 K)",
                   "RHE 基準の E_fb には pH を入力してください"}},
        LinesCase{"UnknownReference",
                  "Li/Li+",
                  7.0,
                  std::nullopt,
                  {"E_fb = -0.9000 ± 0.0012 V vs Li/Li+ (V₀ − kT/q、T = 298.15 K)",
                   "参照電極「Li/Li+」の電位が分からないため、RHE 基準の E_fb を求めません"}},
        LinesCase{"NoReference",
                  "",
                  std::nullopt,
                  std::nullopt,
                  {"E_fb = -0.9000 ± 0.0012 V (参照電極は指定されていません) (V₀ − kT/q、T = "
                   "298.15 K)",
                   "RHE 基準の E_fb には参照電極と pH を指定してください"}},
        LinesCase{"NoReferenceButAPh",
                  "",
                  7.0,
                  std::nullopt,
                  {"E_fb = -0.9000 ± 0.0012 V (参照電極は指定されていません) (V₀ − kT/q、T = "
                   "298.15 K)",
                   "RHE 基準の E_fb には参照電極を指定してください"}}),
    CaseName<LinesCase>);

// p-type: V₀ + kT/q, at the curve's own temperature; nothing for a device's row.
TEST(FlatBandLinesTest, ThePTypeTermAndTheCurvesTemperature) {
    CurveResult row;
    row.polarity = Polarity::P;
    row.temperatureK = 77.0;
    row.flatbandPotential = 1.25;
    EXPECT_EQ(FlatBandLines(row, "SCE", std::nullopt, {}).front(),
              "E_fb = 1.25 V vs SCE (V₀ + kT/q、T = 77 K)");
    row.flatbandPotential.reset();
    EXPECT_TRUE(FlatBandLines(row, "SCE", 7.0, {}).empty());
}

} // namespace

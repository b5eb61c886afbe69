// Both polarities and the electrode convention: a 1/C² that rises with V (reverse bias written
// positive, a p-type layer, an n-type electrode) fits to the same N and V_d as the falling one
// it mirrors; a polarity that asks for the other sign is refused; the flat-band potential
// follows the Mott–Schottky equation with its thermal term.

#include "analysis/fit/AutomaticFitRange.h"
#include "analysis/fit/DopingProfile.h"
#include "analysis/fit/FlatBand.h"
#include "analysis/fit/MirroredCurve.h"
#include "analysis/fit/MottSchottkyFit.h"
#include "tests/support/SyntheticCurves.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The silicon junction measured from its other terminal: C(V) of the device at −V.
std::vector<MeasuredPoint> RisingCurve(const TrueJunction& junction, double low, double high,
                                       int count) {
    std::vector<MeasuredPoint> points;
    for (const MeasuredPoint& point : SyntheticCurve(junction, -high, -low, count)) {
        points.push_back({-point.voltage, point.capacitance});
    }
    return points;
}

TEST(PolarityTest, TheSlopeOfEachPolarityUnderEachConvention) {
    EXPECT_EQ(SlopeOfPolarity(Polarity::N, VoltageConvention::Device), SlopeSign::Falling);
    EXPECT_EQ(SlopeOfPolarity(Polarity::P, VoltageConvention::Device), SlopeSign::Rising);
    EXPECT_EQ(SlopeOfPolarity(Polarity::N, VoltageConvention::Electrode), SlopeSign::Rising);
    EXPECT_EQ(SlopeOfPolarity(Polarity::P, VoltageConvention::Electrode), SlopeSign::Falling);
    for (const auto convention : {VoltageConvention::Device, VoltageConvention::Electrode}) {
        for (const auto polarity : {Polarity::N, Polarity::P}) {
            EXPECT_EQ(PolarityOfSlope(SlopeOfPolarity(polarity, convention), convention), polarity);
        }
    }
}

TEST(PolarityTest, ARisingLineFitsToTheJunctionItMirrors) {
    const DeviceConstants constants = kSilicon.Constants();
    const MottSchottkyFit fit =
        FitMottSchottky(RisingCurve(kSilicon, 0.0, 4.0, 41), {0.0, 4.0}, constants);
    EXPECT_EQ(fit.slope, SlopeSign::Rising);
    EXPECT_NEAR(fit.values.donorDensity / kSilicon.donorDensity, 1.0, 1e-12);
    EXPECT_NEAR(fit.values.diffusionPotential, kSilicon.diffusionPotential, 1e-12);
    EXPECT_NEAR(fit.interceptVoltage, -kSilicon.diffusionPotential, 1e-12);
    ASSERT_TRUE(fit.standardErrors);
    const MottSchottkyFit falling =
        FitMottSchottky(SyntheticCurve(kSilicon, -4.0, 0.0, 41), {-4.0, 0.0}, constants);
    EXPECT_NEAR(fit.standardErrors->diffusionPotential, falling.standardErrors->diffusionPotential,
                1e-15);
}

TEST(PolarityTest, APolarityOfTheOtherSignIsRefused) {
    const DeviceConstants constants = kSilicon.Constants();
    EXPECT_EQ(ThrownMessage([&] {
                  FitMottSchottky(RisingCurve(kSilicon, 0.0, 4.0, 41), {0.0, 4.0}, constants,
                                  SlopeSign::Falling);
              }).rfind("1/C² の傾きが負ではないため当てはめられません (傾き ", 0),
              0u);
    EXPECT_EQ(ThrownMessage([&] {
                  FitMottSchottky(SyntheticCurve(kSilicon, -4.0, 0.0, 41), {-4.0, 0.0}, constants,
                                  SlopeSign::Rising);
              }).rfind("1/C² の傾きが正ではないため当てはめられません (傾き ", 0),
              0u);
}

// 自動 takes the curve's own sign, and the same range as on the falling curve, mirrored.
TEST(PolarityTest, TheAutomaticRangeFollowsTheSlope) {
    const DeviceConstants constants = kSilicon.Constants();
    const MottSchottkyFit falling =
        FitAutomaticRange(SyntheticCurve(kSilicon, -4.0, 0.5, 46), constants);
    const MottSchottkyFit rising =
        FitAutomaticRange(RisingCurve(kSilicon, -0.5, 4.0, 46), constants);
    EXPECT_EQ(rising.slope, SlopeSign::Rising);
    EXPECT_EQ(rising.pointCount, falling.pointCount);
    EXPECT_NEAR(rising.range.low, -falling.range.high, 1e-12);
    EXPECT_NEAR(rising.range.high, -falling.range.low, 1e-12);
    EXPECT_NEAR(rising.values.donorDensity / falling.values.donorDensity, 1.0, 1e-12);
    EXPECT_NEAR(rising.values.diffusionPotential, falling.values.diffusionPotential, 1e-12);
    EXPECT_THROW(
        FitAutomaticRange(RisingCurve(kSilicon, -0.5, 4.0, 46), constants, SlopeSign::Falling),
        Exception);
}

TEST(PolarityTest, TheProfileOfARisingCurveIsFlatAtN) {
    const DopingProfile profile =
        ProfileOf(RisingCurve(kSilicon, 0.0, 4.0, 41), kSilicon.Constants(), 5, SlopeSign::Rising);
    ASSERT_EQ(profile.points.size(), 37u);
    EXPECT_LT(profile.points.front().voltage, profile.points.back().voltage);
    for (const ProfilePoint& point : profile.points) {
        ASSERT_TRUE(point.density);
        EXPECT_NEAR(*point.density / kSilicon.donorDensity, 1.0, 1e-9);
    }
    // Under the other sign every window is a gap.
    const DopingProfile other =
        ProfileOf(RisingCurve(kSilicon, 0.0, 4.0, 41), kSilicon.Constants(), 5);
    for (const ProfilePoint& point : other.points) {
        EXPECT_FALSE(point.density);
    }
}

struct FlatBandCase {
    const char* name;
    double intercept;
    Polarity polarity;
    double temperatureK;
    double flatBand;
};

class FlatBandTest : public testing::TestWithParam<FlatBandCase> {};

// kT/q = 1.380649e-23 · T / 1.602176634e-19: 25.6925… mV at 298.15 K, 6.636… mV at 77 K.
TEST_P(FlatBandTest, IsTheInterceptLessOrMoreTheThermalVoltage) {
    const FlatBandCase& sample = GetParam();
    EXPECT_NEAR(FlatBandPotential(sample.intercept, sample.polarity, sample.temperatureK),
                sample.flatBand, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlatBandTest,
    testing::Values(FlatBandCase{"NTypeAt25C", 0.3, Polarity::N, 298.15,
                                 0.3 - 1.380649e-23 * 298.15 / 1.602176634e-19},
                    FlatBandCase{"PTypeAt25C", 0.3, Polarity::P, 298.15,
                                 0.3 + 1.380649e-23 * 298.15 / 1.602176634e-19},
                    FlatBandCase{"NTypeAt77K", -0.5, Polarity::N, 77.0,
                                 -0.5 - 1.380649e-23 * 77.0 / 1.602176634e-19}),
    CaseName<FlatBandCase>);

TEST(FlatBandTest, ReferenceElectrodesAndTheRheScale) {
    ASSERT_TRUE(ReferenceNamed("Ag/AgCl (sat. KCl)"));
    EXPECT_EQ(ReferenceNamed("ag/agcl")->potentialVsShe, 0.197);
    EXPECT_EQ(ReferenceNamed("SCE")->potentialVsShe, 0.241);
    EXPECT_EQ(ReferenceNamed("Hg/HgO")->potentialVsShe, 0.098);
    EXPECT_EQ(ReferenceNamed("0.205")->name, "0.205 V vs SHE");
    EXPECT_FALSE(ReferenceNamed("calomel-ish"));
    EXPECT_FALSE(ReferenceNamed(""));
    // E_RHE = E + E° + ln 10 · kT/q · pH; an RHE reference is on that scale already.
    const double thermal = 1.380649e-23 * 298.15 / 1.602176634e-19;
    EXPECT_NEAR(OnReversibleHydrogenScale(-0.5, *ReferenceNamed("Ag/AgCl"), 7.0, 298.15),
                -0.5 + 0.197 + std::log(10.0) * thermal * 7.0, 1e-12);
    EXPECT_EQ(OnReversibleHydrogenScale(0.25, *ReferenceNamed("RHE"), 13.0, 298.15), 0.25);
}

// A reference's name reads back as the same reference (a session or the dialog keeps the name);
// a name that is none of them is shown as written.
TEST(FlatBandTest, ReferenceNamesReadBack) {
    for (const char* name :
         {"Ag/AgCl", "SCE", "Hg/HgO", "SHE", "NHE", "RHE", "0.205", "-0.0123", "1e-3"}) {
        const std::optional<ReferenceElectrode> named = ReferenceNamed(name);
        ASSERT_TRUE(named) << name;
        const std::optional<ReferenceElectrode> again = ReferenceNamed(named->name);
        ASSERT_TRUE(again) << named->name;
        EXPECT_EQ(again->name, named->name);
        EXPECT_EQ(again->potentialVsShe, named->potentialVsShe);
        EXPECT_EQ(again->reversible, named->reversible);
    }
    EXPECT_EQ(ReferenceText("ag/agcl"), "Ag/AgCl (sat. KCl)");
    EXPECT_EQ(ReferenceText("RHE"), "RHE");
    EXPECT_EQ(ReferenceText("0.205"), "参照電極 (0.205 V vs SHE)");
    EXPECT_EQ(ReferenceText("Li/Li+"), "Li/Li+");
    EXPECT_EQ(ReferenceText(""), "");
    EXPECT_FALSE(ReferenceNamed(" V vs SHE"));
    EXPECT_FALSE(ReferenceNamed("x V vs SHE"));
}

} // namespace

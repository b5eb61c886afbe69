#include "analysis/admittance/DefectDensity.h"

#include "tests/support/SyntheticAdmittance.h"
#include "tests/support/SyntheticCurves.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const TrueAdmittance kTwoLevels{kTrueHighFrequencyCapacitance, {kShallowLevel, kDeepLevel}};
const DensityDevice kDevice{0.62, 350.0, 0.785};

// N_t from Walter et al.'s formula in SI units, computed on its own: dC/dω per unit area from
// the window's least-squares slope of C against ln ω (dC/dω = (dC/d ln ω) / ω), kT in joules,
// then m⁻³ J⁻¹ turned into cm⁻³ eV⁻¹.
double ReferenceDensity(const std::vector<FrequencyPoint>& points, std::size_t centre,
                        std::size_t half, double temperatureK) {
    const long double charge = 1.602176634e-19L;
    const long double boltzmann = 1.380649e-23L; // J/K
    long double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t index = centre - half; index <= centre + half; ++index) {
        const long double x =
            std::log(2.0L * kTruePi * static_cast<long double>(points[index].frequencyHz));
        const long double y = points[index].capacitance / (kDevice.areaMm2 * 1e-6L);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const long double omega = 2.0L * kTruePi * points[centre].frequencyHz;
    const long double dCdOmega = (n * sxy - sx * sy) / (n * sxx - sx * sx) / omega;
    const long double perCubicMetrePerJoule =
        -(kDevice.diffusionPotential / (charge * kDevice.depletionWidthNm * 1e-9L)) * dCdOmega *
        omega / (boltzmann * temperatureK);
    return static_cast<double>(perCubicMetrePerJoule * charge * 1e-6L);
}

class DensityAgainstFormulaTest : public testing::TestWithParam<double> {};

// Noise-free C–f of two levels: N_t and E_ω at every point match the formulas to 10⁻⁹ (N_t of
// itself wherever it is at least 10⁻³ of its peak, and of the peak elsewhere, as for D).
TEST_P(DensityAgainstFormulaTest, MatchesWaltersFormula) {
    const double temperature = GetParam();
    const auto points = SyntheticCfCurve(kTwoLevels, temperature, 20.0, 2e6, 51);
    const CapacitanceDerivative derivative = DerivativeOf(points, 5);
    const auto density = DefectDensityOf(derivative, temperature, kDeepLevel.prefactor, kDevice);
    ASSERT_EQ(density.size(), derivative.points.size());
    double peak = 0.0;
    for (const DensityPoint& point : density) {
        peak = std::max(peak, point.density);
    }
    double worstDensity = 0.0;
    double worstEnergy = 0.0;
    for (std::size_t index = 0; index < density.size(); ++index) {
        const double expected = ReferenceDensity(points, index + 2, 2, temperature);
        const double scale = std::fabs(expected) >= 1e-3 * peak ? std::fabs(expected) : peak;
        worstDensity = std::max(worstDensity, std::fabs(density[index].density - expected) / scale);
        const double omega = 2.0 * kTruePi * points[index + 2].frequencyHz;
        const double energy =
            kTrueBoltzmannEv * temperature *
            std::log(2.0 * kDeepLevel.prefactor * temperature * temperature / omega);
        worstEnergy = std::max(worstEnergy, std::fabs(density[index].energyEv / energy - 1.0));
        EXPECT_EQ(density[index].frequencyHz, points[index + 2].frequencyHz);
    }
    EXPECT_LT(worstDensity, 1e-9);
    EXPECT_LT(worstEnergy, 1e-9);
    RecordProperty("largest_relative_deviation", testing::PrintToString(worstDensity));
}

INSTANTIATE_TEST_SUITE_P(Temperatures, DensityAgainstFormulaTest,
                         testing::Values(120.0, 155.0, 220.0));

// The deep level's states all answer at the energy of the level: the peak of N_t(E) lies at E_a
// within a few kT (its Lorentzian derivative is kT-wide in E).
TEST(DefectDensityTest, PeaksAtTheLevelsDepth) {
    const double temperature = 220.0;
    const TrueAdmittance deep{kTrueHighFrequencyCapacitance, {kDeepLevel}};
    const auto density =
        DefectDensityOf(DerivativeOf(SyntheticCfCurve(deep, temperature, 20.0, 2e6, 201), 5),
                        temperature, kDeepLevel.prefactor, kDevice);
    const auto top = std::max_element(
        density.begin(), density.end(),
        [](const DensityPoint& a, const DensityPoint& b) { return a.density < b.density; });
    EXPECT_NEAR(top->energyEv, kDeepLevel.activationEnergyEv, 0.5 * kTrueBoltzmannEv * temperature);
}

// The header's example, and W of a known junction against the textbook's √(2ε(V_d − V)/qN_D),
// written as ε S / C of the synthetic C–V curves.
TEST(DefectDensityTest, HeaderExampleAndDepletionWidth) {
    CapacitanceDerivative derivative;
    derivative.points.push_back({1000.0, 1e-12, 0.0});
    const auto density = DefectDensityOf(derivative, 300.0, 1e5, {0.5, 100.0, 1.0});
    EXPECT_NEAR(density[0].density / 1.2071617526733e15, 1.0, 1e-12);
    const double attempt = 2.0 * 1e5 * 300.0 * 300.0;
    derivative.points[0].frequencyHz = attempt / (2.0 * kTruePi);
    EXPECT_NEAR(DefectDensityOf(derivative, 300.0, 1e5, {0.5, 100.0, 1.0})[0].energyEv, 0.0, 1e-15);

    const double bias = -1.0;
    const double width = 8.8541878188e-12 * kSilicon.relativePermittivity * kSilicon.areaMm2 *
                         1e-6 / TrueCapacitance(kSilicon, bias);
    EXPECT_NEAR(DepletionWidthNm({kSilicon.donorDensity, kSilicon.diffusionPotential},
                                 kSilicon.relativePermittivity, bias) /
                    (width * 1e9),
                1.0, 1e-12);
}

TEST(DefectDensityTest, RefusesWhatItCannotUse) {
    CapacitanceDerivative derivative;
    derivative.points.push_back({1000.0, 1e-12, 0.0});
    EXPECT_EQ(ThrownMessage([&] {
                  DefectDensityOf(derivative, 300.0, 1e5, {0.0, 100.0, 1.0});
              }),
              "欠陥準位密度には正の V_d が必要です");
    EXPECT_EQ(ThrownMessage([&] {
                  DefectDensityOf(derivative, 300.0, 1e5, {0.5, NAN, 1.0});
              }),
              "欠陥準位密度には正の W が必要です");
    EXPECT_EQ(ThrownMessage([&] {
                  DefectDensityOf(derivative, 300.0, 1e5, {0.5, 100.0, -1});
              }),
              "欠陥準位密度には正の S が必要です");
    EXPECT_EQ(ThrownMessage([&] {
                  DefectDensityOf(derivative, 0.0, 1e5, {0.5, 100.0, 1.0});
              }),
              "欠陥準位密度には正の T が必要です");
    EXPECT_EQ(ThrownMessage([&] {
                  DefectDensityOf(derivative, 300.0, 0.0, {0.5, 100.0, 1.0});
              }),
              "欠陥準位密度には正の ξ₀ が必要です");
    EXPECT_EQ(ThrownMessage([] {
                  DepletionWidthNm({1e16, 0.8}, 11.9, 0.8);
              }),
              "空乏層幅はバイアスが V_d より低いときにだけ求まります");
    EXPECT_EQ(ThrownMessage([] {
                  DepletionWidthNm({0.0, 0.8}, 11.9, 0.0);
              }),
              "空乏層幅には正の ε_r と N_D が必要です");
}

} // namespace

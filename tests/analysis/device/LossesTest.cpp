#include "analysis/device/Losses.h"
#include "analysis/device/SeriesResistance.h"

#include "platform/DecimalTexts.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

namespace {

using Complex = std::complex<double>;

// The admittance of C_p ∥ G, and C_s, R_s of the same impedance, written out.
Complex ParallelAdmittance(double capacitance, double conductance, double omega) {
    return {conductance, omega * capacitance};
}

void ExpectRelative(double actual, double expected, double relative) {
    EXPECT_NEAR(actual, expected, relative * std::fabs(expected)) << "expected " << expected;
}

struct CircuitCase {
    std::string name;
    CapacitanceCircuit circuit;
    LossKind kind;
};

class LossesTest : public testing::TestWithParam<CircuitCase> {};

} // namespace

// One junction, C_p 100 pF ∥ G 20 µS at 100 kHz, as each column form writes it, comes back as
// the same C_p and G, D and θ.
TEST_P(LossesTest, EveryFormGivesTheSameParallelPoint) {
    const double omega = AngularFrequency(1e5);
    const double capacitance = 100e-12;
    const double conductance = 20e-6;
    const Complex impedance = 1.0 / ParallelAdmittance(capacitance, conductance, omega);
    const double seriesResistance = impedance.real();
    const double seriesCapacitance = -1.0 / (omega * impedance.imag());
    const double dissipation = conductance / (omega * capacitance);
    const CircuitCase& row = GetParam();
    const bool series = row.circuit == CapacitanceCircuit::Series;
    double loss = 0.0;
    switch (row.kind) {
    case LossKind::Conductance:
        loss = conductance;
        break;
    case LossKind::ParallelResistance:
        loss = 1.0 / conductance;
        break;
    case LossKind::Dissipation:
        loss = dissipation;
        break;
    case LossKind::SeriesResistance:
        loss = seriesResistance;
        break;
    }
    const ParallelPoint point =
        ParallelOf(series ? seriesCapacitance : capacitance, row.circuit, row.kind, loss, omega);
    ExpectRelative(point.capacitance, capacitance, 1e-12);
    ExpectRelative(point.conductance, conductance, 1e-12);
    ExpectRelative(DissipationOf(point, omega), dissipation, 1e-12);
    ExpectRelative(SeriesCapacitance(point.capacitance, dissipation), seriesCapacitance, 1e-12);
    ExpectRelative(PhaseAngleDegrees(dissipation),
                   std::arg(ParallelAdmittance(capacitance, conductance, omega)) * 180 /
                       std::numbers::pi,
                   1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LossesTest,
    testing::Values(CircuitCase{"CpG", CapacitanceCircuit::Parallel, LossKind::Conductance},
                    CircuitCase{"CpRp", CapacitanceCircuit::Parallel, LossKind::ParallelResistance},
                    CircuitCase{"CpD", CapacitanceCircuit::Parallel, LossKind::Dissipation},
                    CircuitCase{"CsD", CapacitanceCircuit::Series, LossKind::Dissipation},
                    CircuitCase{"CsRs", CapacitanceCircuit::Series, LossKind::SeriesResistance}),
    CaseName<CircuitCase>);

TEST(LossesHeaderTest, Examples) {
    const double omega = AngularFrequency(1e5);
    const ParallelPoint point{100e-12, omega * 100e-12};
    EXPECT_DOUBLE_EQ(DissipationOf(point, omega), 1.0);
    EXPECT_DOUBLE_EQ(PhaseAngleDegrees(1.0), 45.0);
    EXPECT_DOUBLE_EQ(PhaseAngleDegrees(0.0), 90.0);
    EXPECT_DOUBLE_EQ(SeriesCapacitance(100e-12, 1.0), 200e-12);
    const ParallelPoint series = ParallelOf(
        1e-9, CapacitanceCircuit::Series, LossKind::SeriesResistance, 100.0, AngularFrequency(1e6));
    ExpectRelative(series.capacitance, 1e-9 / (1 + std::pow(2e-4 * std::numbers::pi * 1e3, 2)),
                   1e-14);
    EXPECT_EQ(ThrownMessage([] {
                  ParallelOf(1e-9, CapacitanceCircuit::Parallel, LossKind::SeriesResistance, 1,
                             1e6);
              }),
              "R_s の列は直列の C_s と組みます (C の列は C_p です)");
    EXPECT_EQ(ThrownMessage([] {
                  ParallelOf(1e-9, CapacitanceCircuit::Series, LossKind::Conductance, 1, 1e6);
              }),
              "G や R_p の列は並列の C_p と組みます (C の列は C_s です)");
    EXPECT_EQ(ThrownMessage([] {
                  ParallelOf(1e-9, CapacitanceCircuit::Parallel, LossKind::Conductance, -1, 1e6);
              }),
              "損失の値が 0 以上の有限の数ではありません");
}

// A junction C_c ∥ G_c behind R_s, measured as the meter sees it (complex arithmetic), is
// corrected back; R_s is found again from points where the junction's impedance is negligible.
TEST(SeriesResistanceTest, CorrectsWhatTheModelAddsAndEstimatesIt) {
    const double omega = AngularFrequency(1e5);
    const double resistance = 50.0;
    const auto measured = [&](double capacitance, double conductance) {
        const Complex impedance =
            resistance + 1.0 / ParallelAdmittance(capacitance, conductance, omega);
        const Complex admittance = 1.0 / impedance;
        return ParallelPoint{admittance.imag() / omega, admittance.real()};
    };
    for (const double capacitance : {1e-9, 1e-8, 3e-8}) {
        const ParallelPoint corrected =
            CorrectedForSeriesResistance(measured(capacitance, 1e-6), resistance, omega).junction;
        ExpectRelative(corrected.capacitance, capacitance, 1e-11);
        ExpectRelative(corrected.conductance, 1e-6, 1e-7);
    }
    const ParallelPoint same = CorrectedForSeriesResistance({1e-9, 0.0}, 0.0, omega).junction;
    EXPECT_EQ(same.capacitance, 1e-9);
    EXPECT_EQ(same.conductance, 0.0);
    // Forward bias: 1 mF of diffusion capacitance, kilosiemens of diode conductance behind 50 Ω.
    std::vector<ParallelPoint> forward;
    for (const double conductance : {1e3, 3e3, 1e4}) {
        forward.push_back(measured(1e-3, conductance));
    }
    EXPECT_NEAR(EstimatedSeriesResistance(forward, omega), resistance, resistance * 1e-3);
    // R_s beyond the real part: all of it R_s's, G_c = 0, C_c the point's C_s.
    const CorrectedPoint beyond = CorrectedForSeriesResistance({1e-9, 1e-6}, 1e6, omega);
    EXPECT_TRUE(beyond.realPartExceeded);
    EXPECT_EQ(beyond.junction.conductance, 0.0);
    const double d = 1e-6 / (omega * 1e-9);
    EXPECT_NEAR(beyond.junction.capacitance, 1e-9 * (1 + d * d), 1e-24);
    EXPECT_FALSE(
        CorrectedForSeriesResistance(measured(1e-9, 1e-6), resistance, omega).realPartExceeded);
    // The forward model is the correction's inverse.
    for (const ParallelPoint junction : {ParallelPoint{1e-9, 1e-6}, ParallelPoint{3e-8, 2e-3}}) {
        const ParallelPoint back =
            CorrectedForSeriesResistance(ThroughSeriesResistance(junction, resistance, omega),
                                         resistance, omega)
                .junction;
        ExpectRelative(back.capacitance, junction.capacitance, 1e-12);
        ExpectRelative(back.conductance, junction.conductance, 1e-9);
    }
    // A junction without leakage behind R_s, written to 5 digits: the real part is R_s's, give
    // or take the rounding, which is no R_s above it.
    for (const double capacitance : {1.2345e-10, 5.4321e-10, 9.8765e-10}) {
        const ParallelPoint exact = measured(capacitance, 0.0);
        const auto rounded = [](double value) {
            return std::stod(GeneralText(value, 5));
        };
        const ParallelPoint written{rounded(exact.capacitance), rounded(exact.conductance)};
        EXPECT_FALSE(CorrectedForSeriesResistance(written, resistance, omega).realPartExceeded);
        EXPECT_TRUE(
            CorrectedForSeriesResistance(written, resistance * 1.01, omega).realPartExceeded);
    }
    EXPECT_EQ(ThrownMessage([&] {
                  CorrectedForSeriesResistance({1e-9, 1e-6}, -1, omega);
              }),
              "直列抵抗 R_s は 0 以上の有限の数でなければなりません");
    EXPECT_EQ(ThrownMessage([&] { EstimatedSeriesResistance({}, omega); }),
              "直列抵抗を見積もる範囲に測定点がありません");
}

#include "analysis/device/CurvePreparation.h"
#include "analysis/fit/MottSchottkyFit.h"

#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

using Complex = std::complex<double>;

constexpr double kFrequency = 1e6;
constexpr double kOmega = 2 * std::numbers::pi * kFrequency;

// A Schottky diode's depletion capacitance with a leakage that grows towards forward bias,
// behind R_s, as an LCR meter in C_p–G mode reads it: one row a point, G in the loss column.
struct LossyDiode {
    TrueJunction junction;
    double seriesResistance; // Ω

    double Conductance(double voltage) const { // S: an ideal diode's 1 nS · exp(V / 25 mV)
        return 1e-9 * std::exp(voltage / 0.025);
    }
    std::pair<std::vector<MeasuredPoint>, std::vector<double>> Measured(double low, double high,
                                                                        int count) const {
        std::vector<MeasuredPoint> points;
        std::vector<double> losses; // G of each point
        for (int index = 0; index < count; ++index) {
            const double voltage = low + (high - low) * index / (count - 1);
            const Complex junctionAdmittance{Conductance(voltage),
                                             kOmega * TrueCapacitance(junction, voltage)};
            const Complex admittance = 1.0 / (seriesResistance + 1.0 / junctionAdmittance);
            points.push_back({voltage, admittance.imag() / kOmega});
            losses.push_back(admittance.real());
        }
        return {points, losses};
    }
};

const LossyDiode kDiode{{1e17, 0.7, 11.7, 0.2}, 200.0};

MottSchottkyFit Fit(const std::vector<MeasuredPoint>& points) {
    return FitMottSchottky(points, {-2.0, 0.0}, kDiode.junction.Constants());
}

} // namespace

// Corrected for the R_s it has, the curve gives back the junction's N_D and V_d to 10⁻⁹; fitted
// as measured, N_D is off by more than 10⁻³.
TEST(CurvePreparationTest, KnownSeriesResistanceCorrectedBack) {
    const auto [points, losses] = kDiode.Measured(-2.0, 0.0, 41);
    LossOptions options;
    options.seriesResistance = 200.0;
    const PreparedCurve curve = PrepareCurve(
        points, losses, {LossKind::Conductance, CapacitanceCircuit::Parallel}, kFrequency, options);
    ASSERT_EQ(curve.points.size(), 41u);
    EXPECT_EQ(curve.seriesResistance, 200.0);
    EXPECT_FALSE(curve.seriesResistanceEstimated);
    const MottSchottkyFit corrected = Fit(curve.points);
    EXPECT_NEAR(corrected.values.donorDensity, 1e17, 1e17 * 1e-9);
    EXPECT_NEAR(corrected.values.diffusionPotential, 0.7, 0.7 * 1e-9);
    const MottSchottkyFit measured = Fit(points);
    EXPECT_GT(std::fabs(measured.values.donorDensity / 1e17 - 1), 1e-3);
    EXPECT_TRUE(curve.notes.empty()) << curve.notes.front();
}

// R_s estimated from forward bias, where the diode conducts: the mean real part of the measured
// impedance, R_s plus the junction's own (below an ohm here, 1/G at 3.6–1300 S).
TEST(CurvePreparationTest, SeriesResistanceEstimatedFromForwardBias) {
    const auto [points, losses] = kDiode.Measured(-2.0, 0.65, 54); // below V_d 0.7
    LossOptions options;
    options.seriesResistanceRange = VoltageRange{0.53, 0.66};
    const PreparedCurve curve = PrepareCurve(
        points, losses, {LossKind::Conductance, CapacitanceCircuit::Parallel}, kFrequency, options);
    ASSERT_TRUE(curve.seriesResistance);
    EXPECT_TRUE(curve.seriesResistanceEstimated);
    double sum = 0.0;
    int count = 0;
    for (const MeasuredPoint& point : points) {
        if (point.voltage >= 0.53 && point.voltage <= 0.66) {
            const Complex junctionAdmittance{kDiode.Conductance(point.voltage),
                                             kOmega *
                                                 TrueCapacitance(kDiode.junction, point.voltage)};
            sum += 200.0 + (1.0 / junctionAdmittance).real();
            ++count;
        }
    }
    ASSERT_EQ(count, 3);
    EXPECT_NEAR(*curve.seriesResistance, sum / count, 1e-9 * 200.0);
    EXPECT_NEAR(*curve.seriesResistance, 200.0, 200.0 * 1e-3);
}

// θ of each point from its G: the forward points where G > ωC_p are lossy, counted, kept or
// left out as asked.
TEST(CurvePreparationTest, LossyPointsMarkedCountedAndLeftOutOnRequest) {
    const LossyDiode leaky{kDiode.junction, 0.0};
    const auto [points, losses] = leaky.Measured(-1.0, 0.5, 31);
    int expected = 0;
    for (const MeasuredPoint& point : points) {
        const double phase = std::atan2(kOmega * TrueCapacitance(leaky.junction, point.voltage),
                                        leaky.Conductance(point.voltage)) *
                             180 / std::numbers::pi;
        expected += phase < 60.0 ? 1 : 0;
    }
    ASSERT_GT(expected, 0);
    ASSERT_LT(expected, 31);
    LossOptions options;
    options.thresholdDegrees = 60.0;
    const LossColumn column{LossKind::Conductance, CapacitanceCircuit::Parallel};
    PreparedCurve curve = PrepareCurve(points, losses, column, kFrequency, options);
    EXPECT_EQ(curve.lossyPoints, expected);
    EXPECT_EQ(curve.points.size(), 31u);
    ASSERT_EQ(curve.losses.size(), 31u);
    EXPECT_NEAR(curve.losses.front().dissipation,
                leaky.Conductance(-1.0) / (kOmega * TrueCapacitance(leaky.junction, -1.0)), 1e-15);
    EXPECT_EQ(curve.notes, std::vector<std::string>{"損失の大きい点 (位相角 60° 未満) が " +
                                                    std::to_string(expected) + " 点あります"});
    options.leaveOutLossy = true;
    curve = PrepareCurve(points, losses, column, kFrequency, options);
    EXPECT_EQ(curve.points.size(), static_cast<std::size_t>(31 - expected));
    EXPECT_EQ(curve.notes,
              std::vector<std::string>{"損失の大きい点 (位相角 60° 未満) を " +
                                       std::to_string(expected) + " 点、当てはめから除きました"});
}

// C_s = C_p (1 + D²) fitted on request, from G with ω or from D without it.
TEST(CurvePreparationTest, SeriesModelAndWhatCannotBeDone) {
    const LossyDiode leaky{kDiode.junction, 0.0};
    auto [points, losses] = leaky.Measured(-1.0, 0.0, 11);
    LossOptions options;
    options.fitted = CapacitanceCircuit::Series;
    PreparedCurve curve = PrepareCurve(
        points, losses, {LossKind::Conductance, CapacitanceCircuit::Parallel}, kFrequency, options);
    for (std::size_t index = 0; index < points.size(); ++index) {
        const double d = losses[index] / (kOmega * points[index].capacitance);
        EXPECT_NEAR(curve.points[index].capacitance, points[index].capacitance * (1 + d * d),
                    1e-24);
        losses[index] = d; // the same file as a D column
    }
    const PreparedCurve fromD =
        PrepareCurve(points, losses, {LossKind::Dissipation, CapacitanceCircuit::Parallel},
                     std::nullopt, options);
    for (std::size_t index = 0; index < points.size(); ++index) {
        EXPECT_NEAR(fromD.points[index].capacitance, curve.points[index].capacitance, 1e-24);
    }
    curve = PrepareCurve(points, losses, {}, kFrequency, options);
    EXPECT_EQ(curve.points.size(), points.size());
    EXPECT_EQ(curve.notes, std::vector<std::string>{"損失の列 (G, R_p, D, R_s) がないため、C_p と "
                                                    "C_s の換算も直列抵抗の補正もせず測定の C "
                                                    "を当てはめました"});
    options.fitted = CapacitanceCircuit::Parallel;
    options.seriesResistance = 10.0;
    curve = PrepareCurve(points, losses, {LossKind::Conductance, CapacitanceCircuit::Parallel},
                         std::nullopt, options);
    EXPECT_EQ(curve.notes, std::vector<std::string>{"測定周波数がないため、損失を求めず測定の C "
                                                    "を当てはめました"});
}

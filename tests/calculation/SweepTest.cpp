/*
 * Tests SweepBias, which walks the bias up from 0 in steps of 0.05 and appends one point per bias
 * to the Cv series, the inverse-square series or both, as the SweepMode says. Prepare reads the
 * parameters and runs the formula steps the mode needs, leaving the coefficients and exponents a
 * command would leave. Sweep then runs on the fixture's own series and reporter. The expected
 * points fit C = sqrt(coefficient·10^exponent / drop) and 1/C² = coefficient·10^exponent·drop,
 * where drop = V_d − bias. Math-routine failures are reported and the sweep goes on;
 * checked-arithmetic failures throw and end it, keeping the points already appended.
 */
#include "calculation/Calculation.h"
#include "tests/support/FakeJunctionView.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace {

class SweepTest : public testing::Test {
protected:
    // The formula values of the given inputs, as the commands of the mode leave them.
    void Prepare(const ParameterTexts& texts, SweepMode mode = SweepMode::BothCurves) {
        ReadParameters(state, texts, NumberSettings{});
        // Each single-curve mode skips the other curve's formula step, leaving those members as
        // constructed.
        if (mode != SweepMode::InvC2Curve) {
            ShowCvFormula(state, NumberSettings{});
        }
        if (mode != SweepMode::CvCurve) {
            ShowInvC2Formula(state, NumberSettings{});
        }
    }

    // The series and reporter are fixture members, so successive sweeps in one test append to the
    // same series and reporter.
    void Sweep(SweepMode mode) { SweepBias(state, mode, cvSeries, invC2Series, reporter); }

    // Returns the message the sweep threw, or "" when it ran through.
    std::string SweepMessage(SweepMode mode) {
        return ThrownMessage([&] { Sweep(mode); });
    }

    CalculationState state;
    VectorSeries cvSeries;
    VectorSeries invC2Series;
    RecordingReporter reporter;
};

// The bias is a running sum of 0.05 steps, so rounding error builds up: the fourth value is
// 0.15000000000000002 and the 200th is 9.950000000000006. With V_d 12, the limit of 10 ends the
// sweep at 200 points.
TEST_F(SweepTest, BiasIsAccumulatedByRepeatedAddition) {
    Prepare({"1", "11.9", "12", "16", "1"});
    Sweep(SweepMode::CvCurve);
    const std::vector<double> firstBiases{0,
                                          0.05,
                                          0.1,
                                          0.15000000000000002,
                                          0.2,
                                          0.25,
                                          0.3,
                                          0.35,
                                          0.39999999999999997,
                                          0.44999999999999996,
                                          0.49999999999999994,
                                          0.5499999999999999,
                                          0.6,
                                          0.65,
                                          0.7000000000000001,
                                          0.7500000000000001,
                                          0.8000000000000002};
    ASSERT_EQ(cvSeries.points.size(), 200u);
    for (std::size_t k = 0; k < firstBiases.size(); ++k) {
        EXPECT_EQ(cvSeries.points[k].x, firstBiases[k]) << "k = " << k;
    }
    EXPECT_EQ(cvSeries.points[20].x, 1.0000000000000002);
    EXPECT_EQ(cvSeries.points[100].x, 4.99999999999999);
    EXPECT_EQ(cvSeries.points[199].x, 9.950000000000006);
    // The sweep stops at the first bias beyond 10; the state keeps it.
    EXPECT_EQ(state.BiasVoltage, 10.000000000000007);
}

struct CountCase {
    const char* name;
    double diffusionPotential;
    std::size_t points;
    double lastBias; // unused without points
};

void PrintTo(const CountCase& row, std::ostream* out) {
    *out << row.name;
}

class PointCountTest : public SweepTest, public testing::WithParamInterface<CountCase> {};

// A point is appended for each bias whose drop V_d − bias is positive, up to a bias of 10, and
// both series always grow together.
TEST_P(PointCountTest, BothCurvesStopAtTheFirstBiasThatFails) {
    const CountCase& c = GetParam();
    Prepare(kFirstExampleTexts);
    state.DiffusionPotential = c.diffusionPotential;
    Sweep(SweepMode::BothCurves);
    ASSERT_EQ(cvSeries.points.size(), c.points);
    ASSERT_EQ(invC2Series.points.size(), c.points);
    if (c.points > 0) {
        EXPECT_EQ(cvSeries.points.back().x, c.lastBias);
        EXPECT_EQ(invC2Series.points.back().x, c.lastBias);
    }
    EXPECT_TRUE(reporter.messages.empty());
}

// V_d 0.05 admits only bias 0. V_d 0.4 admits 0.39999999999999997 as the ninth bias because that
// sum is just below 0.4. V_d 12 stops at 200 points, as V_d 10 does. A V_d of 0 or below gives no
// point at all.
INSTANTIATE_TEST_SUITE_P(Cases, PointCountTest,
                         testing::Values(CountCase{"Zero", 0, 0, 0},
                                         CountCase{"Negative", -1, 0, 0},
                                         CountCase{"OneStep", 0.05, 1, 0},
                                         CountCase{"PointFour", 0.4, 9, 0.39999999999999997},
                                         CountCase{"Half", 0.5, 11, 0.49999999999999994},
                                         CountCase{"PointEight", 0.8, 16, 0.7500000000000001},
                                         CountCase{"One", 1, 20, 0.9500000000000003},
                                         CountCase{"Five", 5, 101, 4.99999999999999},
                                         CountCase{"NineNinetyFive", 9.95, 199, 9.900000000000006},
                                         CountCase{"Ten", 10, 200, 9.950000000000006},
                                         CountCase{"Twelve", 12, 200, 9.950000000000006}),
                         CaseName<CountCase>);

// The Cv sweep leaves the inverse-square series empty. The inverse-square sweep that follows adds
// its 16 points without changing the Cv count.
TEST_F(SweepTest, ReferencePointsOfTheSiliconExample) {
    Prepare(kFirstExampleTexts);
    Sweep(SweepMode::CvCurve);
    ASSERT_EQ(cvSeries.points.size(), 16u);
    EXPECT_TRUE(invC2Series.points.empty());
    EXPECT_EQ(cvSeries.points[0].x, 0);
    EXPECT_EQ(cvSeries.points[0].y, 0.10908712114635714);
    EXPECT_EQ(cvSeries.points[1].x, 0.05);
    EXPECT_EQ(cvSeries.points[1].y, 0.11266469426281392);
    EXPECT_EQ(cvSeries.points[15].x, 0.7500000000000001);

    Sweep(SweepMode::InvC2Curve);
    ASSERT_EQ(invC2Series.points.size(), 16u);
    EXPECT_EQ(cvSeries.points.size(), 16u);
    EXPECT_EQ(invC2Series.points[0].x, 0);
    // 0.105042016806723 × 10³ × 0.8 ≈ 84.034 at bias 0; at bias 0.05 the drop is 0.75, giving ≈
    // 78.782.
    EXPECT_EQ(invC2Series.points[0].y, 84.03361344537815);
    EXPECT_EQ(invC2Series.points[1].x, 0.05);
    // Rounded once from the extended product; double arithmetic gives 78.78151260504201.
    EXPECT_EQ(invC2Series.points[1].y, 78.78151260504202);

    // Every append passes an empty label and kUseSeriesColour, one entry per point.
    for (const VectorSeries* series : {&cvSeries, &invC2Series}) {
        EXPECT_EQ(series->labels, std::vector<std::string>(16));
        EXPECT_EQ(series->colours, std::vector<std::uint32_t>(16, kUseSeriesColour));
    }
}

// With V_d 12 all 200 biases are swept, so every inverse-square point can be checked against the
// square of the Cv point at the same bias.
TEST_F(SweepTest, CurvesAgreeAtEveryBias) {
    Prepare({"2", "12.9", "12", "17", "3.14"});
    Sweep(SweepMode::BothCurves);
    ASSERT_EQ(cvSeries.points.size(), 200u);
    for (std::size_t k = 0; k < 200; ++k) {
        const double capacitance = cvSeries.points[k].y;
        // Equal to rounding: two independent roundings on each side.
        EXPECT_NEAR(invC2Series.points[k].y, 1 / (capacitance * capacitance),
                    8 * DBL_EPSILON * invC2Series.points[k].y)
            << "k = " << k;
        EXPECT_EQ(invC2Series.points[k].x, cvSeries.points[k].x);
    }
}

TEST_F(SweepTest, BothCurvesComputeBothValuesBeforeEitherAppend) {
    Prepare(kFirstExampleTexts);
    std::vector<char> order;
    std::vector<double> invC2AtCvAppend;
    cvSeries.onAdd = [&](double, double) {
        order.push_back('C');
        invC2AtCvAppend.push_back(state.InvCapacitanceSquared);
    };
    invC2Series.onAdd = [&](double, double) {
        order.push_back('I');
    };
    Sweep(SweepMode::BothCurves);
    ASSERT_EQ(invC2Series.points.size(), 16u);
    std::vector<char> alternating;
    for (int k = 0; k < 16; ++k) {
        alternating.push_back('C');
        alternating.push_back('I');
    }
    EXPECT_EQ(order, alternating);
    for (std::size_t k = 0; k < 16; ++k) {
        EXPECT_EQ(invC2AtCvAppend[k], invC2Series.points[k].y) << "k = " << k;
    }
}

// The sweeps whose math routines report: each report comes before its point is appended and the
// sweep goes on with the value the routine gave.
struct ReportCase {
    const char* name;
    ParameterTexts inputs;
    SweepMode mode;
    bool nanValues; // otherwise the values are +inf
    std::vector<std::string> reportsPerPoint;
};

void PrintTo(const ReportCase& row, std::ostream* out) {
    *out << row.name;
}

class MathReportTest : public SweepTest, public testing::WithParamInterface<ReportCase> {};

TEST_P(MathReportTest, AppendsEveryPointAfterItsReports) {
    const ReportCase& c = GetParam();
    Prepare(c.inputs, c.mode);
    // Only the mode's own series is hooked. reportsAtAppend[k] is the number of reports that
    // existed when point k was appended.
    VectorSeries& series = c.mode == SweepMode::CvCurve ? cvSeries : invC2Series;
    std::vector<std::size_t> reportsAtAppend;
    series.onAdd = [&](double, double) {
        reportsAtAppend.push_back(reporter.messages.size());
    };
    Sweep(c.mode);

    ASSERT_EQ(series.points.size(), 16u);
    std::vector<std::string> expectedReports;
    // Every bias repeats the same failure, so after k + 1 points the reporter holds k + 1 copies
    // of the per-point reports.
    for (std::size_t k = 0; k < 16; ++k) {
        const double value = series.points[k].y;
        if (c.nanValues) {
            EXPECT_TRUE(std::isnan(value)) << "k = " << k;
        } else {
            EXPECT_EQ(value, HUGE_VAL) << "k = " << k;
        }
        expectedReports.insert(expectedReports.end(), c.reportsPerPoint.begin(),
                               c.reportsPerPoint.end());
        EXPECT_EQ(reportsAtAppend[k], expectedReports.size()) << "k = " << k;
    }
    EXPECT_EQ(reporter.messages, expectedReports);
}

// A negative ε makes the Cv coefficient negative, so every radicand is negative and sqrt reports.
// e 330 gives CvExponent 330 − 19 = 311, so pow reports and C is +inf. When both occur, pow
// reports before sqrt.
INSTANTIATE_TEST_SUITE_P(Cases, MathReportTest,
                         testing::Values(ReportCase{"NegativeRadicand",
                                                    {"1", "-11.9", "0.8", "16", "1"},
                                                    SweepMode::CvCurve,
                                                    true,
                                                    {"sqrt: DOMAIN error"}},
                                         // CvExponent 311: 10^311 is beyond the double range.
                                         ReportCase{"CvPowerOverflow",
                                                    {"1", "11.9", "0.8", "330", "1"},
                                                    SweepMode::CvCurve,
                                                    false,
                                                    {"pow: OVERFLOW error"}},
                                         ReportCase{"CvPowerOverflowUnderNegativeRoot",
                                                    {"1", "-11.9", "0.8", "330", "1"},
                                                    SweepMode::CvCurve,
                                                    true,
                                                    {"pow: OVERFLOW error", "sqrt: DOMAIN error"}},
                                         // InvC2Exponent 311.
                                         ReportCase{"InvC2PowerOverflow",
                                                    {"1", "11.9", "0.8", "-292", "1"},
                                                    SweepMode::InvC2Curve,
                                                    false,
                                                    {"pow: OVERFLOW error"}}),
                         CaseName<ReportCase>);

TEST_F(SweepTest, PowerUnderflowGivesZeroWithoutReport) {
    // 10^−319 here and 10^−311 below both give 0 without a report. The second Prepare rewrites the
    // state, but the Cv series keeps the first sweep's points.
    Prepare({"1", "11.9", "0.8", "-300", "1"}); // CvExponent −319
    Sweep(SweepMode::CvCurve);
    Prepare({"1", "11.9", "0.8", "330", "1"}); // InvC2Exponent −311
    Sweep(SweepMode::InvC2Curve);
    ASSERT_EQ(cvSeries.points.size(), 16u);
    ASSERT_EQ(invC2Series.points.size(), 16u);
    for (std::size_t k = 0; k < 16; ++k) {
        EXPECT_EQ(cvSeries.points[k].y, 0) << "k = " << k;
        EXPECT_EQ(invC2Series.points[k].y, 0) << "k = " << k;
    }
    EXPECT_TRUE(reporter.messages.empty());
}

struct InvalidCase {
    const char* name;
    ParameterTexts inputs;
    SweepMode mode;
};

void PrintTo(const InvalidCase& row, std::ostream* out) {
    *out << row.name;
}

class ZeroTimesInfinityTest : public SweepTest, public testing::WithParamInterface<InvalidCase> {};

TEST_P(ZeroTimesInfinityTest, EndsTheSweepAfterTheReport) {
    const InvalidCase& c = GetParam();
    Prepare(c.inputs, c.mode);
    EXPECT_EQ(SweepMessage(c.mode), "不正な浮動小数点数演算命令");
    EXPECT_EQ(reporter.messages, std::vector<std::string>{"pow: OVERFLOW error"});
    EXPECT_TRUE(cvSeries.points.empty());
    EXPECT_TRUE(invC2Series.points.empty());
    EXPECT_EQ(state.BiasVoltage, 0);
    EXPECT_EQ(state.PotentialDrop, 0.8);
    EXPECT_EQ(state.Capacitance, 0);
    EXPECT_EQ(state.InvCapacitanceSquared, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZeroTimesInfinityTest,
    testing::Values(
        // CvCoefficient 0 under 10^311.
        InvalidCase{"CvZeroCoefficient", {"0", "11.9", "0.8", "330", "1"}, SweepMode::CvCurve},
        // The divisor 1e900 fits the extended range, so InvC2Coefficient rounds to 0; 10^309.
        InvalidCase{"InvC2ZeroCoefficient",
                    {"1e300", "1e300", "0.8", "-290", "1e150"},
                    SweepMode::InvC2Curve}),
    CaseName<InvalidCase>);

TEST_F(SweepTest, RadicandBeyondDoubleRangeEndsTheSweepKeepingEarlierPoints) {
    Prepare(kFirstExampleTexts);
    // The radicand 1.7e307 / drop leaves the double range once the drop falls below 0.0946,
    // which first happens at the sixteenth bias.
    state.CvCoefficient = 1.7e307;
    state.CvExponent = 0;
    EXPECT_EQ(SweepMessage(SweepMode::BothCurves), "浮動小数点数のオーバーフロー");
    // The failing bias appends to neither series, so both keep 15 points. The state holds that
    // bias and its drop of 0.05, but still the results of the previous bias.
    ASSERT_EQ(cvSeries.points.size(), 15u);
    ASSERT_EQ(invC2Series.points.size(), 15u);
    EXPECT_EQ(state.BiasVoltage, 0.7500000000000001);
    EXPECT_EQ(state.PotentialDrop, 0.8 - 0.7500000000000001);
    EXPECT_EQ(state.Capacitance, cvSeries.points.back().y);
    EXPECT_EQ(state.InvCapacitanceSquared, invC2Series.points.back().y);
}

// 1e308 × 10⁰ × drop 5 = 5e308 fits the extended range but not a double, so storing it throws at
// bias 0 and the preset 7 is never overwritten.
TEST_F(SweepTest, InvC2BeyondDoubleRangeEndsTheSweep) {
    Prepare(kFirstExampleTexts);
    state.InvC2Coefficient = 1e308;
    state.InvC2Exponent = 0;
    state.DiffusionPotential = 5;
    state.InvCapacitanceSquared = 7;
    EXPECT_EQ(SweepMessage(SweepMode::InvC2Curve), "浮動小数点数のオーバーフロー");
    EXPECT_TRUE(invC2Series.points.empty());
    EXPECT_EQ(state.InvCapacitanceSquared, 7);
}

TEST_F(SweepTest, EachModeAppendsOnlyToItsSeries) {
    Prepare(kFirstExampleTexts);
    Sweep(SweepMode::CvCurve);
    EXPECT_EQ(cvSeries.points.size(), 16u);
    EXPECT_TRUE(invC2Series.points.empty());
    const double capacitance = state.Capacitance;
    state.InvCapacitanceSquared = 0;
    Sweep(SweepMode::InvC2Curve);
    EXPECT_EQ(cvSeries.points.size(), 16u);
    EXPECT_EQ(invC2Series.points.size(), 16u);
    // Each mode computes and stores only its own result, so the inverse-square sweep leaves
    // Capacitance at the last Cv point's value.
    EXPECT_EQ(state.Capacitance, capacitance);
}

} // namespace

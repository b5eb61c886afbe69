/*
 * Drives the two button handlers end to end against a FakeJunctionView. Each test builds a fresh
 * CalculationState and view from parameter texts, runs Button1Click or Button2Click, and checks
 * the formula panels, the two chart series and the view's reporter. The first three tests cover
 * commands that run through. The table below checks that a failing step stops the command: only
 * earlier panel texts are shown and no point is appended.
 */
#include "calculation/Calculation.h"
#include "tests/support/FakeJunctionView.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fake view's panels must still hold this text when a command leaves them alone, because each
// handler writes only its own panel.
const FormulaTexts kUntouched{"old", "old", "old"};

TEST(CommandTest, CvCommandShowsItsFormulaAndSweepsItsCurve) {
    CalculationState state;
    FakeJunctionView view(kFirstExampleTexts);
    Button1Click(state, view);
    EXPECT_EQ(view.cvFormula, (FormulaTexts{"9.52", "0.8", "-3"}));
    EXPECT_EQ(view.invC2Formula, kUntouched);
    ASSERT_EQ(view.cvSeries.points.size(), 16u);
    EXPECT_EQ(view.cvSeries.points[0].y, 0.10908712114635714);
    EXPECT_TRUE(view.invC2Series.points.empty());
}

// The inverse-square panel shows 1 / 9.52 and exponent 19 − 16 = 3, so at bias 0 the value is
// 0.105042… × 10³ × 0.8 ≈ 84.034.
TEST(CommandTest, InvC2CommandShowsItsFormulaAndSweepsItsCurve) {
    CalculationState state;
    FakeJunctionView view(kFirstExampleTexts);
    Button2Click(state, view);
    EXPECT_EQ(view.invC2Formula, (FormulaTexts{"0.105042016806723", "0.8", "3"}));
    EXPECT_EQ(view.cvFormula, kUntouched);
    ASSERT_EQ(view.invC2Series.points.size(), 16u);
    EXPECT_EQ(view.invC2Series.points[0].y, 84.03361344537815);
    EXPECT_TRUE(view.cvSeries.points.empty());
}

// The series is not cleared between clicks. The second click appends 16 more points, and because
// the bias starts from 0 again they repeat the first run's x and y exactly.
TEST(CommandTest, RepeatedCommandAppendsTheSameBiasesAgain) {
    CalculationState state;
    FakeJunctionView view(kFirstExampleTexts);
    Button1Click(state, view);
    Button1Click(state, view);
    ASSERT_EQ(view.cvSeries.points.size(), 32u);
    for (std::size_t k = 0; k < 16; ++k) {
        EXPECT_EQ(view.cvSeries.points[16 + k].x, view.cvSeries.points[k].x) << "k = " << k;
        EXPECT_EQ(view.cvSeries.points[16 + k].y, view.cvSeries.points[k].y) << "k = " << k;
    }
}

using Command = void (*)(CalculationState&, JunctionView&);

// One row of the outcome table: the handler to run, its five parameter texts, the message it must
// throw, and both panels' texts afterwards.
struct CommandCase {
    const char* name;
    Command command;
    ParameterTexts inputs;
    std::string message;    // "" when the command succeeds
    FormulaTexts cvFormula; // the panels afterwards
    FormulaTexts invC2Formula;
};

// Lets gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const CommandCase& row, std::ostream* out) {
    *out << row.name;
}

class CommandOutcomeTest : public testing::TestWithParam<CommandCase> {};

// A failing step ends the command: the panels and charts show only what came before it.
TEST_P(CommandOutcomeTest, LeavesNoPointsAndOnlyEarlierTexts) {
    const CommandCase& c = GetParam();
    CalculationState state;
    FakeJunctionView view(c.inputs);
    // ThrownMessage yields the empty string when nothing is thrown, so the rows that run through
    // expect "".
    EXPECT_EQ(ThrownMessage([&] { c.command(state, view); }), c.message);
    EXPECT_EQ(view.cvFormula, c.cvFormula);
    EXPECT_EQ(view.invC2Formula, c.invC2Formula);
    // The series stay empty even in the rows that succeed, because a diffusion potential of 0 or
    // below leaves no bias with a positive drop.
    EXPECT_TRUE(view.cvSeries.points.empty());
    EXPECT_TRUE(view.invC2Series.points.empty());
    EXPECT_TRUE(view.reporter.messages.empty());
}

// The word in V_d fails while the parameters are read, before any panel is written. Zero donors
// fail when the inverse coefficient divides by zero, and Button2Click never writes the Cv panel.
// CaseName is passed as gtest's test-name generator.
INSTANTIATE_TEST_SUITE_P(Cases, CommandOutcomeTest,
                         testing::Values(CommandCase{"CvWithoutDiffusionPotential",
                                                     Button1Click,
                                                     {"1", "11.9", "0", "16", "1"},
                                                     "",
                                                     {"9.52", "0", "-3"},
                                                     kUntouched},
                                         CommandCase{"InvC2WithNegativeDiffusionPotential",
                                                     Button2Click,
                                                     {"1", "11.9", "-1", "16", "1"},
                                                     "",
                                                     kUntouched,
                                                     {"0.105042016806723", "-1", "3"}},
                                         CommandCase{"CvWithWordInField",
                                                     Button1Click,
                                                     {"1", "11.9", "abc", "16", "1"},
                                                     "'abc' は浮動小数点数ではありません",
                                                     kUntouched,
                                                     kUntouched},
                                         CommandCase{"InvC2WithoutDonors",
                                                     Button2Click,
                                                     {"0", "11.9", "0.8", "16", "1"},
                                                     "0 による浮動小数点数除算",
                                                     kUntouched,
                                                     kUntouched}),
                         CaseName<CommandCase>);

} // namespace

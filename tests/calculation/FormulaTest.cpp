/*
 * Tests the two steps that come before a sweep. ReadParameters turns the five parameter texts into
 * the state's inputs. ShowCvFormula and ShowInvC2Formula derive each curve's coefficient,
 * potential and exponent from those inputs and return the panel texts. Every test starts from
 * OldState, whose marker values show which members a step wrote, so a test can check that a
 * failure leaves its own members and the other formula's members unchanged. The expected texts fit
 * a Cv coefficient ε·N·0.8·S², its reciprocal for the inverse square, and exponents e − 19 and 19
 * − e.
 */
#include "calculation/Calculation.h"
#include "tests/support/FakeJunctionView.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Expected messages, matched by how they are used: the first follows the quoted text that failed
// to parse, the second comes with values beyond the double range, and the third with a zero
// divisor.
const std::string kNotANumber = " は浮動小数点数ではありません";
const std::string kOverflow = "浮動小数点数のオーバーフロー";
const std::string kZeroDivide = "0 による浮動小数点数除算";

// Values no command would compute, so a test sees which members a failure left alone.
CalculationState OldState() {
    CalculationState state;
    // Inputs get 101 to 105 and formula members 201 to 206, so each member can be told apart after
    // a step.
    state.DonorDensity = 101;
    state.Permittivity = 102;
    state.DiffusionPotential = 103;
    state.DensityExponent = 104;
    state.ElectrodeArea = 105;
    state.CvCoefficient = 201;
    state.InvC2Coefficient = 202;
    state.CvPotential = 203;
    state.InvC2Potential = 204;
    state.CvExponent = 205;
    state.InvC2Exponent = 206;
    return state;
}

struct ReadCase {
    const char* name;
    ParameterTexts texts;
    std::string message; // "" when every field reads
    double inputs[5];    // N, ε, V_d, e, S afterwards
};

void PrintTo(const ReadCase& row, std::ostream* out) {
    *out << row.name;
}

class ReadParametersTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadParametersTest, StoresEachFieldBeforeReadingTheNext) {
    const ReadCase& c = GetParam();
    CalculationState state = OldState();
    EXPECT_EQ(ThrownMessage([&] { ReadParameters(state, c.texts, NumberSettings{}); }), c.message);
    EXPECT_EQ(state.DonorDensity, c.inputs[0]);
    EXPECT_EQ(state.Permittivity, c.inputs[1]);
    EXPECT_EQ(state.DiffusionPotential, c.inputs[2]);
    EXPECT_EQ(state.DensityExponent, c.inputs[3]);
    EXPECT_EQ(state.ElectrodeArea, c.inputs[4]);
    // Reading writes only the five input members, so the formula coefficient keeps its marker.
    EXPECT_EQ(state.CvCoefficient, 201);
}

// A failure keeps the fields stored before it and leaves the rest at their markers. "abc" in V_d
// keeps the new N and ε, an empty N changes nothing, and 1e400 for S fails only after the first
// four fields are stored. 1e−400 for S becomes 0 without an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadParametersTest,
    testing::Values(ReadCase{"AllFields", kFirstExampleTexts, "", {1, 11.9, 0.8, 16, 1}},
                    ReadCase{"WordInDiffusionPotential",
                             {"1", "11.9", "abc", "16", "1"},
                             "'abc'" + kNotANumber,
                             {1, 11.9, 103, 104, 105}},
                    ReadCase{"EmptyDonorDensity",
                             {"", "11.9", "0.8", "16", "1"},
                             "''" + kNotANumber,
                             {101, 102, 103, 104, 105}},
                    ReadCase{"AreaBeyondDoubleRange",
                             {"1", "11.9", "0.8", "16", "1e400"},
                             kOverflow,
                             {1, 11.9, 0.8, 16, 105}},
                    ReadCase{"TinyAreaBecomesZero",
                             {"1", "11.9", "0.8", "16", "1e-400"},
                             "",
                             {1, 11.9, 0.8, 16, 0}}),
    CaseName<ReadCase>);

// One formula's outcome: its three texts, or the failure's message (texts then unused).
struct FormulaOutcome {
    FormulaTexts texts;
    std::string message;
};

// The texts stay default-constructed because a test never compares them for a failing outcome.
FormulaOutcome Fails(const std::string& message) {
    return {{}, message};
}

// Each row is used by two tests, one per formula, both starting from the same inputs.
struct FormulaCase {
    const char* name;
    ParameterTexts inputs;
    FormulaOutcome cv;
    FormulaOutcome invC2;
};

void PrintTo(const FormulaCase& row, std::ostream* out) {
    *out << row.name;
}

class FormulaTest : public testing::TestWithParam<FormulaCase> {
protected:
    // Reads the row's inputs over the OldState markers before each test. Every row's inputs parse,
    // so only the formula step can fail.
    void SetUp() override { ReadParameters(state, GetParam().inputs, NumberSettings{}); }
    CalculationState state = OldState();
};

TEST_P(FormulaTest, CvFormula) {
    const FormulaOutcome& expected = GetParam().cv;
    FormulaTexts texts;
    EXPECT_EQ(ThrownMessage([&] { texts = ShowCvFormula(state, NumberSettings{}); }),
              expected.message);
    if (expected.message.empty()) {
        EXPECT_EQ(texts, expected.texts);
        // On success the potential is copied from the diffusion potential. On failure all three Cv
        // members keep 201, 203 and 205.
        EXPECT_EQ(state.CvPotential, state.DiffusionPotential);
    } else {
        EXPECT_EQ(state.CvCoefficient, 201);
        EXPECT_EQ(state.CvPotential, 203);
        EXPECT_EQ(state.CvExponent, 205);
    }
    // The Cv step must never write the inverse-square coefficient.
    EXPECT_EQ(state.InvC2Coefficient, 202);
}

TEST_P(FormulaTest, InvC2Formula) {
    const FormulaOutcome& expected = GetParam().invC2;
    FormulaTexts texts;
    EXPECT_EQ(ThrownMessage([&] { texts = ShowInvC2Formula(state, NumberSettings{}); }),
              expected.message);
    if (expected.message.empty()) {
        EXPECT_EQ(texts, expected.texts);
        EXPECT_EQ(state.InvC2Potential, state.DiffusionPotential);
    } else {
        EXPECT_EQ(state.InvC2Coefficient, 202);
        EXPECT_EQ(state.InvC2Potential, 204);
        EXPECT_EQ(state.InvC2Exponent, 206);
    }
    // Likewise, the inverse-square step must never write the Cv coefficient.
    EXPECT_EQ(state.CvCoefficient, 201);
}

// A zero N, ε or S gives a Cv coefficient of 0 and a zero division for its reciprocal. In
// TinyProduct, ε·N·0.8·S² ≈ 8e−401 stores as 0, while its reciprocal ≈ 1.25e400 overflows.
// HugeProduct mirrors this. Exponents such as 16.5 − 19 = −2.5 are kept, and the texts carry up to
// 15 significant digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormulaTest,
    testing::Values(
        FormulaCase{"Silicon",
                    kFirstExampleTexts,
                    {{"9.52", "0.8", "-3"}, ""},
                    {{"0.105042016806723", "0.8", "3"}, ""}},
        // Rounded once from the extended quotient; a double division would end in 2.
        FormulaCase{"ExtendedQuotientDecidesLastDigit",
                    {"5", "11.9", "0.7", "15", "0.5"},
                    {{"11.9", "0.7", "-4"}, ""},
                    {{"0.0840336134453781", "0.7", "4"}, ""}},
        FormulaCase{"LargerArea",
                    {"2", "12.9", "1.2", "17", "3.14"},
                    {{"203.502144", "1.2", "-2"}, ""},
                    {{"0.00491395314242979", "1.2", "2"}, ""}},
        FormulaCase{"ExponentNineteen",
                    {"1", "11.9", "0.8", "19", "1"},
                    {{"9.52", "0.8", "0"}, ""},
                    {{"0.105042016806723", "0.8", "0"}, ""}},
        FormulaCase{"FractionalExponentIsKept",
                    {"1", "11.9", "0.8", "16.5", "1"},
                    {{"9.52", "0.8", "-2.5"}, ""},
                    {{"0.105042016806723", "0.8", "2.5"}, ""}},
        FormulaCase{"NegativePermittivity",
                    {"1", "-11.9", "0.8", "16", "1"},
                    {{"-9.52", "0.8", "-3"}, ""},
                    {{"-0.105042016806723", "0.8", "3"}, ""}},
        FormulaCase{"DonorDensityZero",
                    {"0", "11.9", "0.8", "16", "1"},
                    {{"0", "0.8", "-3"}, ""},
                    Fails(kZeroDivide)},
        FormulaCase{"PermittivityZero",
                    {"1", "0", "0.8", "16", "1"},
                    {{"0", "0.8", "-3"}, ""},
                    Fails(kZeroDivide)},
        FormulaCase{"AreaZero",
                    {"1", "11.9", "0.8", "16", "0"},
                    {{"0", "0.8", "-3"}, ""},
                    Fails(kZeroDivide)},
        // The products stay within the extended range; only the stored result leaves the double's.
        FormulaCase{"TinyProduct",
                    {"1e-200", "1e-200", "0.8", "16", "1"},
                    {{"0", "0.8", "-3"}, ""},
                    Fails(kOverflow)},
        FormulaCase{"HugeProduct",
                    {"1e200", "1e200", "0.8", "16", "1"},
                    Fails(kOverflow),
                    {{"0", "0.8", "3"}, ""}}),
    CaseName<FormulaCase>);

TEST(FormulaSettingsTest, TextsUseTheDecimalSeparatorOfTheSettings) {
    // With a comma as the first setting, the inputs are parsed with comma decimals and every
    // output text is written with one.
    const NumberSettings comma{",", "."};
    CalculationState state;
    ReadParameters(state, {"1", "11,9", "0,8", "16,5", "1"}, comma);
    const FormulaTexts cv = ShowCvFormula(state, comma);
    const FormulaTexts invC2 = ShowInvC2Formula(state, comma);
    EXPECT_EQ(cv.coefficient, "9,52");
    EXPECT_EQ(cv.potential, "0,8");
    EXPECT_EQ(cv.exponent, "-2,5");
    EXPECT_EQ(invC2.coefficient, "0,105042016806723");
}

} // namespace

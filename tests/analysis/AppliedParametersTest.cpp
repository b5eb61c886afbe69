#include "analysis/AppliedParameters.h"

#include "platform/TextToNumber.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AppliedCase {
    const char* name;
    JunctionValues values;
    std::string decimalSeparator;
    AppliedParameterTexts texts;
};

class AppliedParametersTest : public testing::TestWithParam<AppliedCase> {};

// The texts, and the main window's reading of them: N·10^e and V_d to six digits.
TEST_P(AppliedParametersTest, TextsReadBackByTheMainWindow) {
    const AppliedCase& sample = GetParam();
    NumberSettings settings;
    settings.decimalSeparator = sample.decimalSeparator;
    const AppliedParameterTexts texts = AppliedParameterTextsFor(sample.values, settings);
    EXPECT_EQ(texts.donorDensityMantissa, sample.texts.donorDensityMantissa);
    EXPECT_EQ(texts.donorDensityExponent, sample.texts.donorDensityExponent);
    EXPECT_EQ(texts.diffusionPotential, sample.texts.diffusionPotential);

    const double mantissa = TextToNumber(texts.donorDensityMantissa, settings);
    EXPECT_GE(mantissa, 1.0);
    EXPECT_LT(mantissa, 10.0);
    const double density =
        mantissa * std::pow(10.0, TextToNumber(texts.donorDensityExponent, settings));
    EXPECT_NEAR(density / sample.values.donorDensity, 1.0, 5e-6);
    EXPECT_NEAR(TextToNumber(texts.diffusionPotential, settings), sample.values.diffusionPotential,
                5e-6 * std::fabs(sample.values.diffusionPotential));
}

INSTANTIATE_TEST_SUITE_P(
    Values, AppliedParametersTest,
    testing::Values(
        AppliedCase{"Typical", {2.3456789e16, 0.81234567}, ".", {"2.34568", "16", "0.812346"}},
        AppliedCase{"MantissaRoundsUpToTen", {9.9999996e15, -0.25}, ".", {"1", "16", "-0.25"}},
        AppliedCase{"DecimalComma", {5e14, 1.5}, ",", {"5", "14", "1,5"}},
        AppliedCase{"SmallDensity", {1.25e-3, 1e-5}, ".", {"1.25", "-3", "1e-05"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace

#include "analysis/results/ValueTexts.h"

#include <gtest/gtest.h>

namespace {

struct ResultTextCase {
    const char* name;
    double value;
    std::optional<double> error;
    const char* text;
};

class ResultTextsTest : public testing::TestWithParam<ResultTextCase> {};

TEST_P(ResultTextsTest, ValueWithError) {
    EXPECT_EQ(ValueWithErrorText(GetParam().value, GetParam().error, {}), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ResultTextsTest,
    testing::Values(ResultTextCase{"Plain", 0.79921, 0.0048123, "0.7992 ± 0.0048"},
                    ResultTextCase{"PowerOfTen", 1.00023e16, 1.34e13, "(1.0002 ± 0.0013) × 10¹⁶"},
                    ResultTextCase{"RoundsUpToTheNextPower", 9.999996e15, 1.2e11,
                                   "(1.000000 ± 0.000012) × 10¹⁶"},
                    ResultTextCase{"ErrorBelowOne", 123.456, 0.9, "123.46 ± 0.90"},
                    ResultTextCase{"NegativePower", 2.5e-5, 1e-5, "(2.5 ± 1.0) × 10⁻⁵"},
                    ResultTextCase{"ErrorRoundsUp", -0.25, 0.0999, "-0.25 ± 0.10"},
                    ResultTextCase{"ErrorLargerThanValue", 0.5, 2.3, "0.50 ± 2.30"},
                    ResultTextCase{"NoError", 0.8, std::nullopt, "0.8"},
                    ResultTextCase{"NoErrorPowerOfTen", 1.23456789e16, std::nullopt,
                                   "1.23457 × 10¹⁶"},
                    ResultTextCase{"ExactLine", 0.8, 0.0, "0.8 ± 0"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ResultTextsTest, UserDecimalSeparator) {
    NumberSettings settings;
    settings.decimalSeparator = ",";
    EXPECT_EQ(ValueWithErrorText(1.00023e16, 1.34e13, settings), "(1,0002 ± 0,0013) × 10¹⁶");
    EXPECT_EQ(ValueWithErrorText(0.79921, 0.0048123, settings), "0,7992 ± 0,0048");
    EXPECT_EQ(RSquaredText(0.99998765, settings), "0,999988");
}

TEST(ConstantTextTest, EveryDigitOfTheShortestText) {
    EXPECT_EQ(ConstantText(1.602176634e-19), "1.602176634 × 10⁻¹⁹");
    EXPECT_EQ(ConstantText(8.8541878188e-12), "8.8541878188 × 10⁻¹²");
    EXPECT_EQ(ConstantText(1.380649e-23), "1.380649 × 10⁻²³");
    EXPECT_EQ(ConstantText(120.0), "1.2 × 10²");
}

} // namespace

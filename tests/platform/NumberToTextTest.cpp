/*
 * Checks NumberToText against fixed tables. Each NumberCase gives a value, a decimal separator and
 * the expected text, and the one fixture writes the value with default settings except for that
 * separator. The same fixture is instantiated twice, once for the header examples and once for a
 * multi-byte separator.
 */
#include "platform/NumberToText.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// decimalSeparator is set per row, so one table can mix point rows with comma rows such as
// CommaNegative.
struct NumberCase {
    const char* name;
    double value;
    const char* decimalSeparator;
    const char* text;
};

// Prints only the row name when googletest reports a failing parameter.
void PrintTo(const NumberCase& row, std::ostream* stream) {
    *stream << row.name;
}

class NumberToTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberToTextTest, Writes) {
    NumberSettings settings;
    // Only the decimal separator changes; the rows show that no grouping is written, since 150000
    // stays 150000.
    settings.decimalSeparator = GetParam().decimalSeparator;
    // GetParam() returns the same row each time, so the three calls read one case.
    EXPECT_EQ(GetParam().text, NumberToText(GetParam().value, settings));
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The value that the 1/C² coefficient holds for N 1, ε 11.9, S 1: the quotient is taken in
// extended precision and then stored.
const double kInvC2Coefficient = static_cast<double>(1.25L / 11.9);

// Exactly the examples of NumberToText.h, in its order.
const NumberCase kHeaderExamples[] = {
    {"TwoDecimals", 9.52, ".", "9.52"},
    {"OneDecimal", 0.8, ".", "0.8"},
    {"NegativeInteger", -3, ".", "-3"},
    {"FifteenDigitsOfAQuotient", kInvC2Coefficient, ".", "0.105042016806723"},
    {"FifteenDigitsBelowOneTenth", 0.0840336134453781, ".", "0.0840336134453781"},
    {"SixDecimals", 203.502144, ".", "203.502144"},
    {"FifteenDigitsBelowOneHundredth", 0.00491395314242979, ".", "0.00491395314242979"},
    {"ChargeIsScientific", 1.6e-19, ".", "1.6E-19"},
    {"BelowOneTenThousandth", 1.6e-5, ".", "1.6E-5"},
    {"OneTenThousandthIsFixed", 0.0001, ".", "0.0001"},
    {"IntegerZerosAfterTheDigits", 150000, ".", "150000"},
    {"LargestFixed", 999999999999999, ".", "999999999999999"},
    {"RoundingCarriesIntoScientific", 999999999999999.5, ".", "1E15"},
    {"TenToTheFifteen", 1e15, ".", "1E15"},
    {"ScientificFifteenDigits", 1.23456789012345678e-7, ".", "1.23456789012346E-7"},
    {"SumOfTenths", 0.1 + 0.2, ".", "0.3"},
    {"HalfwayJudgedOnEighteenDigits", 1.000000000000145, ".", "1.00000000000015"},
    {"HalfBelowOneTenThousandth", 2.5e-5, ".", "2.5E-5"},
    {"NegativeZero", -0.0, ".", "0"},
    {"SmallestSubnormal", 4.9406564584124654e-324, ".", "4.94065645841247E-324"},
    {"LargestDouble", 1.7976931348623157e308, ".", "1.79769313486232E308"},
    {"Infinity", kInfinity, ".", "INF"},
    {"NegativeInfinity", -kInfinity, ".", "-INF"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), ".", "NAN"},
    {"CommaNegative", -2.5, ",", "-2,5"},
    {"CommaScientific", 1.5e-7, ",", "1,5E-7"},
};
// The name generator gives each run a suffix from its row name, and the prefixes HeaderExamples
// and MultiByteSeparator keep the two instantiations of one fixture apart.
INSTANTIATE_TEST_SUITE_P(HeaderExamples, NumberToTextTest, testing::ValuesIn(kHeaderExamples),
                         CaseName<NumberCase>);

// A separator of several bytes (U+066B ARABIC DECIMAL SEPARATOR) in both notations.
const NumberCase kMultiByteSeparator[] = {
    {"Fixed", 0.105, "\u066B", "0\u066B105"},
    {"Scientific", -1.25e20, "\u066B", "-1\u066B25E20"},
    {"Integer", 42, "\u066B", "42"},
};
INSTANTIATE_TEST_SUITE_P(MultiByteSeparator, NumberToTextTest,
                         testing::ValuesIn(kMultiByteSeparator), CaseName<NumberCase>);

} // namespace

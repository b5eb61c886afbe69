/*
 * Checks FormatNumber against fixed tables. Each FormatCase row gives a pattern, a value and
 * either the expected text or a null text meaning the pattern must be refused, and CheckRow turns
 * each row into one expectation. Three parameterized fixtures run their tables under default
 * settings, comma-decimal settings and multi-byte separators. A last test checks the exact wording
 * of a refusal message.
 */
#include "platform/FormatNumber.h"
#include "platform/Exceptions.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// One table row: name only labels the generated test and its printed parameter, while format,
// value and text drive the check.
struct FormatCase {
    const char* name;
    const char* format;
    double value;
    const char* text; // nullptr: the pattern is refused with an Exception
};

// googletest finds this by argument-dependent lookup when it prints a failing parameter, so a
// failure shows the row name instead of the raw bytes of the struct.
void PrintTo(const FormatCase& row, std::ostream* stream) {
    *stream << row.name;
}

// Settings come from the caller so each fixture can run its rows with its own separators; a null
// text picks the throwing branch, any other text the equality branch.
void CheckRow(const FormatCase& row, const NumberSettings& settings) {
    if (row.text == nullptr) {
        EXPECT_THROW(FormatNumber(row.format, row.value, settings), Exception);
    } else {
        EXPECT_EQ(row.text, FormatNumber(row.format, row.value, settings));
    }
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Named null so refused rows read as such in the tables; CheckRow then expects FormatNumber to
// throw Exception for them.
constexpr const char* refused = nullptr;

class FormatNumberTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, Writes) {
    // With the default settings the rows show a point decimal separator and a comma grouping
    // separator, as in 1234.5 written 1,234.5.
    CheckRow(GetParam(), NumberSettings{});
}

// Exactly the examples of FormatNumber.h with the default settings, in its order.
const FormatCase kHeaderExamples[] = {
    {"FieldOne", "###0.0000", 1, "1.0000"},
    {"FieldPermittivity", "###0.0000", 11.9, "11.9000"},
    {"FieldPotential", "###0.0000", 0.8, "0.8000"},
    {"FieldExponent", "###0.0000", 16, "16.0000"},
    {"FieldRoundsDown", "###0.0000", 0.785398, "0.7854"},
    {"FieldRoundsUp", "###0.0000", 1.23457, "1.2346"},
    {"FieldNegative", "###0.0000", -0.5, "-0.5000"},
    {"FieldRoundsToZero", "###0.0000", 0.00004, "0.0000"},
    {"FieldNegativeRoundsToUnsignedZero", "###0.0000", -0.00001, "0.0000"},
    {"FieldAllIntegerDigits", "###0.0000", 123456, "123456.0000"},
    {"FieldEighteenIntegerDigits", "###0.0000", 1e17, "100000000000000000.0000"},
    {"FieldHalfwayAwayFromZero", "###0.0000", 0.03125, "0.0313"},
    {"FieldNegativeHalfwayAwayFromZero", "###0.0000", -0.03125, "-0.0313"},
    {"FieldJustAboveHalfway", "###0.0000", 1.00005, "1.0001"},
    {"FieldJustBelowHalfway", "###0.0000", 2.00005, "2.0000"},
    {"FieldCarryIntoNewDigit", "###0.0000", 9999.99996, "10000.0000"},
    {"FieldTenToTheEighteenIsGeneral", "###0.0000", 1e18, "1E18"},
    {"FieldHugeIsGeneral", "###0.0000", -1.5e300, "-1.5E300"},
    {"FieldInfinity", "###0.0000", kInfinity, "INF"},
    {"FieldNotANumber", "###0.0000", std::numeric_limits<double>::quiet_NaN(), "NAN"},
    {"LegendRoundsUp", "#,##0.###", 84.03361344537815, "84.034"},
    {"LegendThousands", "#,##0.###", 1234.5, "1,234.5"},
    {"LegendRoundsDown", "#,##0.###", 0.10908712114635714, "0.109"},
    {"LegendMillionsNoDecimals", "#,##0.###", -1234567.0004, "-1,234,567"},
    {"LegendCarryIntoThousands", "#,##0.###", 999.9996, "1,000"},
    {"LegendRoundsToZero", "#,##0.###", -0.0004, "0"},
    {"AxisNegativeExponent", "0.###E+00", 0.10908712114635714, "1.091E-01"},
    {"AxisPositiveExponent", "0.###E+00", 84.03361344537815, "8.403E+01"},
    {"AxisNoDecimals", "0.###E+00", 2, "2E+00"},
    {"AxisOneDecimal", "0.###E+00", 0.12, "1.2E-01"},
    {"AxisCarryIntoExponent", "0.###E+00", -9.99951, "-1E+01"},
    {"AxisThreeExponentDigits", "0.###E+00", 1.5e-300, "1.5E-300"},
    {"AxisZero", "0.###E+00", 0, "0E+00"},
    {"AxisNegativeZero", "0.###E+00", -0.0, "0E+00"},
    {"AxisTenToTheEighteen", "0.###E+00", 1e18, "1E+18"},
    {"MinusSignOnlyPositive", "0.00E-0", 1234, "1.23E3"},
    {"MinusSignOnlyNegative", "0.00e-0", 0.001234, "1.23e-3"},
    {"LeadingZeros", "0000", 12, "0012"},
    {"GroupedLeadingZeros", "0,000", 12, "0,012"},
    {"EmptyPattern", "", 1, refused},
    {"NoZeroBeforeSeparator", "#.##", 1, refused},
    {"HashAfterZero", "0#.00", 1, refused},
    {"ZeroAfterHashInDecimals", "0.#0", 1, refused},
    {"Percent", "0.00%", 1, refused},
    {"Sections", "0;-0", 1, refused},
    {"ExponentWithoutSign", "0.0E00", 1, refused},
    {"ExponentWithoutDigits", "0.0E+", 1, refused},
    {"ScientificTwoIntegerPlaces", "00.0E+00", 1, refused},
    {"ScientificGrouping", "#,0.0E+00", 1, refused},
    {"TwoSeparators", "0.0.0", 1, refused},
};
// The CaseName generator turns each row name into the test suffix, so names in one table must be
// distinct and valid as googletest names.
INSTANTIATE_TEST_SUITE_P(HeaderExamples, FormatNumberTest, testing::ValuesIn(kHeaderExamples),
                         CaseName<FormatCase>);

class FormatNumberCommaTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberCommaTest, Writes) {
    // The first member is the decimal separator and the second the grouping one, as the row 1234.5
    // written 1.234,5 shows.
    CheckRow(GetParam(), NumberSettings{",", "."});
}

// Exactly the comma examples of FormatNumber.h.
const FormatCase kCommaExamples[] = {
    {"LegendThousands", "#,##0.###", 1234.5, "1.234,5"},
    {"FieldNegative", "###0.0000", -0.5, "-0,5000"},
    {"AxisOneDecimal", "0.###E+00", 0.12, "1,2E-01"},
};
// The HeaderExamples prefix can be reused here because this instantiates a different fixture than
// the default-settings table.
INSTANTIATE_TEST_SUITE_P(HeaderExamples, FormatNumberCommaTest, testing::ValuesIn(kCommaExamples),
                         CaseName<FormatCase>);

class FormatNumberMultiByteTest : public testing::TestWithParam<FormatCase> {};

// U+066B ARABIC DECIMAL SEPARATOR and U+202F NARROW NO-BREAK SPACE, two and three bytes.
TEST_P(FormatNumberMultiByteTest, Writes) {
    // Both separators are several bytes long, so these rows check that whole multi-byte sequences
    // go between digit groups and before the fraction, including in the general form used for
    // 2.5e20.
    CheckRow(GetParam(), NumberSettings{"\u066B", "\u202F"});
}

const FormatCase kMultiByteExamples[] = {
    {"LegendMillions", "#,##0.###", 1234567.25, "1\u202F234\u202F567\u066B25"},
    {"FieldZero", "###0.0000", 0, "0\u066B0000"},
    {"AxisNegative", "0.###E+00", -0.000123456, "-1\u066B235E-04"},
    {"GeneralForm", "###0.0000", 2.5e20, "2\u066B5E20"},
};
INSTANTIATE_TEST_SUITE_P(Separators, FormatNumberMultiByteTest,
                         testing::ValuesIn(kMultiByteExamples), CaseName<FormatCase>);

TEST(FormatNumberRefusal, NamesThePatternAndTheReason) {
    try {
        FormatNumber("0.00%", 1, NumberSettings{});
        // FAIL() returns from the test body, so this line is reached only when no exception was
        // thrown.
        FAIL() << "no exception";
    } catch (const Exception& error) {
        // The message quotes the whole pattern and names the offending character.
        EXPECT_EQ("Unsupported number format \"0.00%\": unsupported character '%'",
                  error.Message());
    }
}

} // namespace

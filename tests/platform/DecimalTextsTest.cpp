#include "platform/DecimalTexts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Exactly the examples of DecimalTexts.h, in its order.
TEST(DecimalTextsTest, ShortestTextExamples) {
    const std::pair<double, const char*> examples[] = {
        {0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456, "123456"},
        {100000, "1e+05"},
        {1e16, "1e+16"},
        {1e-20, "1e-20"},
        {4.9406564584124654e-324, "5e-324"},
        {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
        {kInfinity, "inf"},
        {-kInfinity, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        // inf − inf, as a fit's R² of sums that overflowed: its sign bit is set.
        {-std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& [value, text] : examples) {
        EXPECT_EQ(ShortestText(value), text);
        std::string appended = "x,";
        AppendShortestText(appended, value);
        EXPECT_EQ(appended, std::string("x,") + text);
    }
}

TEST(DecimalTextsTest, GeneralTextExamples) {
    const struct {
        double value;
        int significant;
        const char* text;
    } examples[] = {
        {0.8, 6, "0.8"},
        {1234567, 6, "1.23457e+06"},
        {999999.5, 6, "1e+06"},
        {99999.95, 6, "99999.9"},
        {0.0001, 6, "0.0001"},
        {0.00001, 6, "1e-05"},
        {1e-300, 6, "1e-300"},
        {-0.0, 6, "-0"},
        {1.23456789, 4, "1.235"},
        {123456, 4, "1.235e+05"},
        {0.1, 40, "0.1000000000000000055511151231257827021182"},
        {-std::numeric_limits<double>::quiet_NaN(), 6, "nan"},
    };
    for (const auto& example : examples) {
        EXPECT_EQ(GeneralText(example.value, example.significant), example.text);
    }
}

const std::string kFixed1e300 =
    "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375"
    "0804478640437044438328838781769425232353604305756447921847867069828483872009265758037378302"
    "3379478809005936895323497079994508111903896764088007465274278014249457925878882005684283811"
    "5669472196386865459400540160.00";

TEST(DecimalTextsTest, FixedTextExamples) {
    const struct {
        double value;
        int decimals;
        std::string text;
    } examples[] = {
        {0.79921, 4, "0.7992"},  {0.99998765, 6, "0.999988"},
        {123.456, 2, "123.46"},  {2.5, 0, "2"},
        {3.5, 0, "4"},           {0.125, 2, "0.12"},
        {-0.00001, 2, "-0.00"},  {1e20, 2, "100000000000000000000.00"},
        {1e300, 2, kFixed1e300},
    };
    for (const auto& example : examples) {
        EXPECT_EQ(FixedText(example.value, example.decimals), example.text);
    }
    EXPECT_EQ(kFixed1e300.size(), 304u);
}

TEST(DecimalTextsTest, ScientificPartsExamples) {
    const struct {
        double value;
        int significant;
        const char* mantissa;
        int exponent;
    } examples[] = {
        {99999.96, 6, "1.00000", 5}, {9.99996e15, 6, "9.99996", 15},
        {1.2345e-7, 3, "1.23", -7},  {16, 1, "2", 1},
        {-0.00123, 2, "-1.2", -3},   {0, 3, "0.00", 0},
        {kInfinity, 3, "inf", 0},
    };
    for (const auto& example : examples) {
        const MantissaAndExponent parts = ScientificParts(example.value, example.significant);
        EXPECT_EQ(parts.mantissa, example.mantissa) << example.value;
        EXPECT_EQ(parts.exponent, example.exponent) << example.value;
    }
}

TEST(DecimalTextsTest, WithoutTrailingZerosExamples) {
    EXPECT_EQ(WithoutTrailingZeros("1.2300"), "1.23");
    EXPECT_EQ(WithoutTrailingZeros("1.000"), "1");
    EXPECT_EQ(WithoutTrailingZeros("120"), "120");
    EXPECT_EQ(WithoutTrailingZeros("-0.50"), "-0.5");
}

TEST(DecimalTextsTest, WithDecimalSeparatorExamples) {
    NumberSettings settings;
    settings.decimalSeparator = ",";
    EXPECT_EQ(WithDecimalSeparator("1.5 ± 0.2", settings), "1,5 ± 0,2");
}

} // namespace

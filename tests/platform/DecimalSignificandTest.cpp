#include "platform/DecimalSignificand.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

namespace {

struct SignificandCase {
    const char* name;
    std::string integerDigits;
    std::string fractionDigits;
    std::int64_t exponent;
    bool negative;
    std::optional<double> value; // nothing: beyond the double range
};

void PrintTo(const SignificandCase& row, std::ostream* stream) {
    *stream << row.name;
}

class DecimalSignificandTest : public testing::TestWithParam<SignificandCase> {};

void ExpectValue(DecimalSignificand& significand, const SignificandCase& row) {
    const std::optional<double> value = significand.ToDouble(row.exponent, row.negative);
    ASSERT_EQ(value.has_value(), row.value.has_value());
    if (value) {
        // Bit patterns, so that -0 and 0 differ.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(*row.value))
            << *value;
    }
}

TEST_P(DecimalSignificandTest, DigitByDigit) {
    const SignificandCase& row = GetParam();
    DecimalSignificand significand;
    for (const char digit : row.integerDigits) {
        significand.AddIntegerDigit(digit);
    }
    for (const char digit : row.fractionDigits) {
        significand.AddFractionDigit(digit);
    }
    ExpectValue(significand, row);
}

// The runs end at the first character that is not a digit.
TEST_P(DecimalSignificandTest, RunByRun) {
    const SignificandCase& row = GetParam();
    const std::string integerRun = row.integerDigits + ".";
    const std::string fractionRun = row.fractionDigits + "e";
    DecimalSignificand significand;
    EXPECT_EQ(
        significand.AddIntegerDigits(integerRun.data(), integerRun.data() + integerRun.size()),
        integerRun.data() + row.integerDigits.size());
    EXPECT_EQ(
        significand.AddFractionDigits(fractionRun.data(), fractionRun.data() + fractionRun.size()),
        fractionRun.data() + row.fractionDigits.size());
    ExpectValue(significand, row);
}

const std::string kThousandZeros(1000, '0');

// Exactly the examples of DecimalSignificand.h, in its order.
const SignificandCase kHeaderExamples[] = {
    {"IntegerAndFraction", "11", "9", 0, false, 11.9},
    {"NoDigitIsZero", "", "", 0, true, -0.0},
    {"LeadingZerosMoveThePoint", "000", "0012", 3, false, 1.2},
    {"NegativeExponent", "5", "", -1, false, 0.5},
    {"LargestDouble", "17976931348623157", "", 292, false, 1.7976931348623157e308},
    {"RoundsBeyondTheLargest", "17976931348623159", "", 292, false, std::nullopt},
    {"Overflow", "1", "", 309, false, std::nullopt},
    {"LargestExponent", "1", "", INT64_MAX, false, std::nullopt},
    {"SmallestSubnormal", "3", "", -324, false, 4.9406564584124654e-324},
    {"BelowHalfTheSmallestSubnormal", "2", "", -324, false, 0.0},
    {"NegativeUnderflow", "1", "", -400, true, -0.0},
    {"HalfwayToEven", "9007199254740993", kThousandZeros, 0, false, 9007199254740992.0},
    {"StickyDigitRoundsUp", "9007199254740993", kThousandZeros + "1", 0, false, 9007199254740994.0},
};
INSTANTIATE_TEST_SUITE_P(HeaderExamples, DecimalSignificandTest, testing::ValuesIn(kHeaderExamples),
                         CaseName<SignificandCase>);

} // namespace

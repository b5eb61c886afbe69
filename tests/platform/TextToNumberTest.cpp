/*
 * Checks TextToNumber row by row. Each TextCase gives the text, the decimal separator and the
 * expected Outcome, and CheckRow either compares the returned double bit for bit or expects
 * EConvertError or EOverflow with its fixed message. Three tables feed one fixture: the header
 * examples, a multi-byte separator that must match as a whole, and rounding rows whose long digit
 * strings decide the nearest double. The megabyte strings are built once as namespace-scope
 * constants before the tests run.
 */
#include "platform/TextToNumber.h"
#include "platform/Exceptions.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace {

enum class Outcome { Value, ConvertError, Overflow };

// text is a std::string, unlike the other text fields, so rounding rows can be built by
// concatenating the long constants below.
struct TextCase {
    const char* name;
    std::string text;
    const char* decimalSeparator;
    Outcome outcome;
    // Read only for Outcome::Value; rows with the other outcomes carry kOverflow or kInvalid here.
    double value;
};

constexpr double kOverflow = 0;
constexpr double kInvalid = 0;

void PrintTo(const TextCase& row, std::ostream* stream) {
    *stream << row.name;
}

// Compares bit patterns, so -0 and 0 differ.
void ExpectSameDouble(double expected, double actual) {
    // Rows like NegativeBelowRange, "-1e-400", rely on this: a +0 result would pass a plain ==
    // check against their expected -0.0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(actual))
        << "expected " << expected << ", got " << actual;
}

// Each row gets default settings with only its decimal separator replaced, so the same code serves
// point, comma and multi-byte rows.
void CheckRow(const TextCase& row) {
    NumberSettings settings;
    settings.decimalSeparator = row.decimalSeparator;
    switch (row.outcome) {
    case Outcome::Value:
        ExpectSameDouble(row.value, TextToNumber(row.text, settings));
        break;
    case Outcome::ConvertError:
        try {
            TextToNumber(row.text, settings);
            // ADD_FAILURE records the failure without leaving the function, so the break below
            // still runs; an exception of another type is not caught here and fails the test as
            // uncaught.
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& error) {
            // The convert message quotes the input exactly as given, surrounding spaces included,
            // followed by a fixed text.
            EXPECT_EQ("'" + row.text + "' は浮動小数点数ではありません", error.Message());
        }
        break;
    case Outcome::Overflow:
        try {
            TextToNumber(row.text, settings);
            ADD_FAILURE() << "no exception";
        } catch (const EOverflow& error) {
            // The overflow message is fixed and does not include the input, so even the megabyte
            // overflow row compares only a short string.
            EXPECT_EQ("浮動小数点数のオーバーフロー", error.Message());
        }
        break;
    }
}

class TextToNumberTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextToNumberTest, Reads) {
    CheckRow(GetParam());
}

// Exactly the examples of TextToNumber.h, in its order.
const TextCase kHeaderExamples[] = {
    {"Plain", "11.9", ".", Outcome::Value, 11.9},
    {"SpacesAroundAndExponent", "  -1.5E3  ", ".", Outcome::Value, -1500},
    {"SignAndSeparatorFirst", "+.5", ".", Outcome::Value, 0.5},
    {"SeparatorLast", "5.", ".", Outcome::Value, 5},
    {"LoneSeparator", ".", ".", Outcome::Value, 0},
    {"NegativeLoneSeparator", "-.", ".", Outcome::Value, -0.0},
    {"NegativeZero", "-0", ".", Outcome::Value, -0.0},
    {"ExponentLeadingZeros", "1e0001", ".", Outcome::Value, 10},
    {"ExponentPlus", "1E+2", ".", Outcome::Value, 100},
    {"BelowRange", "1e-400", ".", Outcome::Value, 0},
    {"NegativeBelowRange", "-1e-400", ".", Outcome::Value, -0.0},
    {"NearestSubnormal", "4.9e-324", ".", Outcome::Value, 4.9406564584124654e-324},
    {"BelowHalfSmallestSubnormal", "2e-324", ".", Outcome::Value, 0},
    {"LargestDouble", "1.7976931348623158e308", ".", Outcome::Value, 1.7976931348623157e308},
    {"Overflow", "1e400", ".", Outcome::Overflow, kOverflow},
    {"ExponentAt500", "1e500", ".", Outcome::Overflow, kOverflow},
    {"ExponentJustBelow5000", "1e4999", ".", Outcome::Overflow, kOverflow},
    {"JustBeyondLargest", "1.7976931348623159e308", ".", Outcome::Overflow, kOverflow},
    {"ExponentDigitLeftOver", "1e5000", ".", Outcome::ConvertError, kInvalid},
    {"Empty", "", ".", Outcome::ConvertError, kInvalid},
    {"OnlySpaces", "   ", ".", Outcome::ConvertError, kInvalid},
    {"Letters", "abc", ".", Outcome::ConvertError, kInvalid},
    {"ExponentWithoutDigits", "1e", ".", Outcome::ConvertError, kInvalid},
    {"ExponentSignWithoutDigits", "1e+", ".", Outcome::ConvertError, kInvalid},
    {"ExponentOnly", "e5", ".", Outcome::ConvertError, kInvalid},
    {"SignOnly", "+", ".", Outcome::ConvertError, kInvalid},
    {"TwoSeparators", "1.2.3", ".", Outcome::ConvertError, kInvalid},
    {"ThousandsSeparator", "1,000", ".", Outcome::ConvertError, kInvalid},
    {"InnerSpace", "1 000", ".", Outcome::ConvertError, kInvalid},
    {"Tab", "\t1", ".", Outcome::ConvertError, kInvalid},
    {"Suffix", "1f", ".", Outcome::ConvertError, kInvalid},
    {"Infinity", "inf", ".", Outcome::ConvertError, kInvalid},
    {"NotANumber", "nan", ".", Outcome::ConvertError, kInvalid},
    {"Hexadecimal", "0x10", ".", Outcome::ConvertError, kInvalid},
    {"TwoSigns", "--1", ".", Outcome::ConvertError, kInvalid},
    {"CommaPlain", "11,9", ",", Outcome::Value, 11.9},
    {"CommaLoneSeparator", ",", ",", Outcome::Value, 0},
    {"CommaNegativeLoneSeparator", "-,", ",", Outcome::Value, -0.0},
    {"CommaExponent", "-1,5e-3", ",", Outcome::Value, -0.0015},
    {"CommaRejectsPoint", "11.9", ",", Outcome::ConvertError, kInvalid},
};
// Neighbouring rows pin the exponent bounds: 1e4999 reads as an overflow while 1e5000 is refused
// as text, and 1e-400 reads as 0 instead of failing.
INSTANTIATE_TEST_SUITE_P(HeaderExamples, TextToNumberTest, testing::ValuesIn(kHeaderExamples),
                         CaseName<TextCase>);

// A separator of several bytes (U+066B ARABIC DECIMAL SEPARATOR) must match whole: half of it is
// not a separator.
const TextCase kMultiByteSeparator[] = {
    {"Fraction", "11\u066B9", "\u066B", Outcome::Value, 11.9},
    {"Lone", "-\u066B", "\u066B", Outcome::Value, -0.0},
    {"Exponent", "\u066B5E1", "\u066B", Outcome::Value, 5},
    {"HalfSeparator",
     "11\xD9"
     "9",
     "\u066B", Outcome::ConvertError, kInvalid},
    {"TwoSeparators", "1\u066B2\u066B3", "\u066B", Outcome::ConvertError, kInvalid},
    {"Point", "11.9", "\u066B", Outcome::ConvertError, kInvalid},
};
// The HalfSeparator row holds only the first byte of the two-byte separator, so the text must be
// refused rather than read up to that byte.
INSTANTIATE_TEST_SUITE_P(MultiByteSeparator, TextToNumberTest,
                         testing::ValuesIn(kMultiByteSeparator), CaseName<TextCase>);

// Correct rounding where a shortcut would go wrong: halfway cases, and long texts whose digits far
// past the 17th decide the rounding.
const std::string kHalfwayAboveOne = "1.00000000000000011102230246251565404236316680908203125";
// Half the smallest subnormal, 2^-1075, all 751 digits.
const std::string kHalfSmallestSubnormal =
    "2.470328229206232720882843964341106861825299013071623822127928412503377536351043"
    "75932649918180817996189898282347722858865463328355177969898199387398005390939063"
    "15035659515570226392290858392449105184435931802849936536152500319370457678249219"
    "36562366986365848075700158576926990370631192827955855133292783433840935197801553"
    "12465972635795746227664652728272200563740064854999770965994704540208281662262378"
    "57393450736339007967761930577506740176324673600968951340535537458516661134223766"
    "67860416215968046191446729184030053005753084904876539171138659164623952491262365"
    "38818796362393732804238910186723484976682350898633885879256283027559956575244555"
    "07255189313690836254779186948667994968324049705821028513185451396213837722826145"
    "437693412532098591327667236328125"
    "e-324";
// In HalfwayFarAboveAfterAMegabyte, a 1 placed after these zeros turns an exact tie between 1 and
// the next double into a value just above it, so the result must round up to 1.0000000000000002.
const std::string kMegabyteOfZeros(1'000'000, '0');
// In MegabyteOfSignificantDigits the first 1 sits 301 places after the point, and e301 moves it to
// the units place, so the text is 1.111… and rounds to 10/9.
const std::string kMegabyteOfOnes(1'000'000, '1');

// HalfwayRoundsToEven lies exactly halfway between 1 and 1.0000000000000002, so the tie goes to
// the even 1.0. AboveHalfSmallestSubnormal cuts e-324 off the exact half and appends 1e-324, which
// puts a 1 after the last digit, so the value rounds up to the smallest subnormal instead of to 0.
// MegabyteOfLeadingZerosUnderflows is 10^-999502 and reads as 0, while MegabyteOfDigitsOverflows
// is 10^1000000 and overflows.
const TextCase kRounding[] = {
    {"HalfwayRoundsToEven", kHalfwayAboveOne, ".", Outcome::Value, 1.0},
    {"JustAboveHalfwayRoundsUp", "1.000000000000000111022302462515654042363166809082031250001", ".",
     Outcome::Value, 1.0000000000000002},
    {"JustBelowHalfwayRoundsDown", "1.000000000000000111022302462515654042363166809082031249999",
     ".", Outcome::Value, 1.0},
    {"HalfwayFarAboveAfterAMegabyte",
     "1.00000000000000011102230246251565404236316680908203125" + kMegabyteOfZeros + "1", ".",
     Outcome::Value, 1.0000000000000002},
    {"HalfSmallestSubnormalRoundsToZero", kHalfSmallestSubnormal, ".", Outcome::Value, 0},
    {"AboveHalfSmallestSubnormal",
     kHalfSmallestSubnormal.substr(0, kHalfSmallestSubnormal.size() - 5) + "1e-324", ".",
     Outcome::Value, 4.9406564584124654e-324},
    {"MegabyteOfSignificantDigits", "0." + std::string(300, '0') + kMegabyteOfOnes + "e301", ".",
     Outcome::Value, 10.0 / 9.0},
    {"MegabyteOfLeadingZerosUnderflows", "0." + kMegabyteOfZeros + "1e499", ".", Outcome::Value, 0},
    {"MegabyteOfDigitsOverflows", "1" + kMegabyteOfZeros, ".", Outcome::Overflow, kOverflow},
    {"MegabyteOfZeros", kMegabyteOfZeros + "." + kMegabyteOfZeros + "e499", ".", Outcome::Value, 0},
};
INSTANTIATE_TEST_SUITE_P(Rounding, TextToNumberTest, testing::ValuesIn(kRounding),
                         CaseName<TextCase>);

} // namespace

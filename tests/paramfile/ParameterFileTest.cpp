// The number text writer and the reader of the parameter file, on strings and generated streams.

#include "paramfile/ParameterFile.h"
#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

struct WriterCase {
    double value;
    const char* text;
};

class ParameterNumberTextTest : public testing::TestWithParam<WriterCase> {};

TEST_P(ParameterNumberTextTest, WritesSixSignificantDigits) {
    EXPECT_EQ(ParameterNumberText(GetParam().value), GetParam().text);
}

// Exactly the examples of the header.
INSTANTIATE_TEST_SUITE_P(
    HeaderExamples, ParameterNumberTextTest,
    testing::Values(WriterCase{1, "1"}, WriterCase{11.9, "11.9"}, WriterCase{0.8, "0.8"},
                    WriterCase{16, "16"}, WriterCase{16.5, "16.5"},
                    WriterCase{3.14159265, "3.14159"}, WriterCase{1.23456789, "1.23457"},
                    WriterCase{99999.95, "99999.9"}, WriterCase{123456, "123456"},
                    WriterCase{1234567, "1.23457e+06"}, WriterCase{999999.5, "1e+06"},
                    WriterCase{0.0001, "0.0001"}, WriterCase{0.00001, "1e-05"},
                    WriterCase{1e16, "1e+16"}, WriterCase{1e-300, "1e-300"},
                    WriterCase{-2.5, "-2.5"}, WriterCase{0.0, "0"}, WriterCase{-0.0, "-0"}));

// Halfway cases that only exact rounding gets right, and the edges of fixed notation.
INSTANTIATE_TEST_SUITE_P(
    RoundingAndNotation, ParameterNumberTextTest,
    testing::Values(WriterCase{1234565, "1.23456e+06"}, // exactly halfway: to the even digit
                    WriterCase{1234575, "1.23458e+06"}, // exactly halfway: to the even digit
                    WriterCase{0.785398, "0.785398"}, WriterCase{999999, "999999"},
                    WriterCase{0.00009999995, "0.0001"}, // rounds up into fixed notation
                    WriterCase{0.000123456789, "0.000123457"}, WriterCase{2000, "2000"},
                    WriterCase{1e100, "1e+100"}, WriterCase{-1.5e-7, "-1.5e-07"},
                    WriterCase{std::numeric_limits<double>::max(), "1.79769e+308"},
                    WriterCase{std::numeric_limits<double>::denorm_min(), "4.94066e-324"}));

TEST(ParameterFileTextTest, ExampleFileIsTheTwentyOneBytes) {
    CalculationState state;
    state.DonorDensity = 1;
    state.Permittivity = 11.9;
    state.DiffusionPotential = 0.8;
    state.DensityExponent = 16;
    state.ElectrodeArea = 1;
    state.CvCoefficient = 7; // derived values are not part of the file
    const std::string expected = {0x31, 0x0D, 0x0A, 0x31, 0x31, 0x2E, 0x39, 0x0D, 0x0A, 0x30, 0x2E,
                                  0x38, 0x0D, 0x0A, 0x31, 0x36, 0x0D, 0x0A, 0x31, 0x0D, 0x0A};
    EXPECT_EQ(ParameterFileText(state), expected);
}

struct ReaderCase {
    const char* name;
    std::string input;
    std::optional<double> value;
};

class ReadParameterNumberTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReadParameterNumberTest, ReadsOneNumber) {
    std::istringstream input(GetParam().input);
    const std::optional<double> value = ReadParameterNumber(input);
    ASSERT_EQ(value.has_value(), GetParam().value.has_value());
    if (value) {
        EXPECT_EQ(*value, *GetParam().value);
        EXPECT_EQ(std::signbit(*value), std::signbit(*GetParam().value));
    }
}

// Exactly the examples of the header.
INSTANTIATE_TEST_SUITE_P(
    HeaderExamples, ReadParameterNumberTest,
    testing::Values(
        ReaderCase{"Plain", "16", 16}, ReaderCase{"SpacesAndCrLf", "  16\r\n", 16},
        ReaderCase{"PlusSign", "+16", 16}, ReaderCase{"Exponent", "1.6E+01", 16},
        ReaderCase{"ZeroFraction", "16.0", 16}, ReaderCase{"LeadingZeros", "05.50", 5.5},
        ReaderCase{"NoIntegerDigit", ".5", 0.5}, ReaderCase{"NoFractionDigit", "5.", 5},
        ReaderCase{"NegativeZero", "-0", -0.0}, ReaderCase{"StopsAtComma", "11,9", 11},
        ReaderCase{"StopsAtX", "0x1", 0}, ReaderCase{"Underflow", "1e-999", 0},
        ReaderCase{"Subnormal", "4e-324", std::numeric_limits<double>::denorm_min()},
        ReaderCase{"Empty", "", std::nullopt}, ReaderCase{"OnlySpaces", "   ", std::nullopt},
        ReaderCase{"LonePoint", ".", std::nullopt}, ReaderCase{"LoneSign", "-", std::nullopt},
        ReaderCase{"ExponentWithoutDigits", "1e", std::nullopt},
        ReaderCase{"ExponentSignWithoutDigits", "1e+", std::nullopt},
        ReaderCase{"Letters", "abc", std::nullopt}, ReaderCase{"Comma", ",5", std::nullopt},
        ReaderCase{"Infinity", "inf", std::nullopt},
        ReaderCase{"Nul", std::string(1, '\0'), std::nullopt},
        ReaderCase{"Overflow", "1e999", std::nullopt},
        ReaderCase{"SpaceAfterSign", "- 1", std::nullopt}),
    CaseName<ReaderCase>);

INSTANTIATE_TEST_SUITE_P(
    MoreForms, ReadParameterNumberTest,
    testing::Values(ReaderCase{"TabsAndFormFeeds", "\t\v\f\n 7", 7},
                    ReaderCase{"CrInsideNumber", "1\r2", 12},
                    ReaderCase{"NegativeExponent", "-1.5e-7", -1.5e-7},
                    ReaderCase{"LargestDouble", "1.7976931348623157e308",
                               std::numeric_limits<double>::max()},
                    ReaderCase{"JustBeyondLargest", "1.7976931348623159e308", std::nullopt},
                    ReaderCase{"NegativeOverflow", "-1e999", std::nullopt},
                    ReaderCase{"NegativeUnderflow", "-1e-999", -0.0},
                    ReaderCase{"ZeroWithHugeExponent", "0e999999", 0},
                    ReaderCase{"HalfOfSmallestSubnormal", "2.4703282292062327e-324", 0},
                    ReaderCase{"AboveHalfOfSmallestSubnormal", "2.4703282292062328e-324",
                               std::numeric_limits<double>::denorm_min()},
                    ReaderCase{"LeadingFractionZeros", "0.000000000000000000000000000001", 1e-30},
                    ReaderCase{"NoSkippingNonBreakingSpace",
                               "\xC2\xA0"
                               "1",
                               std::nullopt}),
    CaseName<ReaderCase>);

TEST(ReadParameterNumberTest, LeavesTheStopCharacterForTheNextReading) {
    std::istringstream input("1.2.3e4x");
    EXPECT_EQ(ReadParameterNumber(input), 1.2);
    EXPECT_EQ(ReadParameterNumber(input), 0.3e4);
    EXPECT_EQ(input.get(), 'x');
}

// Format, read back, same value and the whole text used: over random doubles of every magnitude,
// the reader gives the double nearest to each written text, and writing that again gives the text.
TEST(ParameterNumberRoundTripTest, ReadsWrittenTextsExactly) {
    std::mt19937_64 random(20240601);
    for (int i = 0; i < 20000; ++i) {
        double value = 0;
        do {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value));
        const std::string text = ParameterNumberText(value);
        double nearest = 0;
        std::from_chars(text.data(), text.data() + text.size(), nearest);
        std::istringstream input(text);
        const std::optional<double> read = ReadParameterNumber(input);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, nearest) << text;
        EXPECT_EQ(input.peek(), EOF) << text;
        EXPECT_EQ(ParameterNumberText(*read), text);
    }
}

struct FileCase {
    const char* name;
    std::string input;
    std::vector<double> values; // DonorDensity to ElectrodeArea after reading
    int read;                   // how many the reader says it read
};

class ReadParameterFileTest : public testing::TestWithParam<FileCase> {};

constexpr double kBefore = -99; // what every value holds before the reading

TEST_P(ReadParameterFileTest, StoresTheNumbersRead) {
    CalculationState state;
    state.DonorDensity = state.Permittivity = state.DiffusionPotential = state.DensityExponent =
        state.ElectrodeArea = kBefore;
    std::istringstream input(GetParam().input);
    EXPECT_EQ(ReadParameterFile(input, state), GetParam().read);
    EXPECT_EQ((std::vector<double>{state.DonorDensity, state.Permittivity, state.DiffusionPotential,
                                   state.DensityExponent, state.ElectrodeArea}),
              GetParam().values);
    EXPECT_EQ(state.CvCoefficient, 0);
}

// Exactly the examples of the header.
INSTANTIATE_TEST_SUITE_P(
    HeaderExamples, ReadParameterFileTest,
    testing::Values(
        FileCase{"ExampleFile", "1\r\n11.9\r\n0.8\r\n16\r\n1\r\n", {1, 11.9, 0.8, 16, 1}, 5},
        FileCase{"MoreThanFive", "1 11.9 0.8 16 1 99", {1, 11.9, 0.8, 16, 1}, 5},
        FileCase{"ThreeNumbers", "2 12.9 1.2", {2, 12.9, 1.2, kBefore, kBefore}, 3},
        FileCase{"CommaDecimal", "1 11,9 0.8 16 1", {1, 11, kBefore, kBefore, kBefore}, 2},
        FileCase{"Word", "1 abc 0.8 16 1", {1, kBefore, kBefore, kBefore, kBefore}, 1},
        FileCase{"ExponentWithoutDigits", "1e", {kBefore, kBefore, kBefore, kBefore, kBefore}, 0}),
    CaseName<FileCase>);

INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadParameterFileTest,
    testing::Values(
        FileCase{"OneLineOfSpaces", "1 11.9 0.8 16 1", {1, 11.9, 0.8, 16, 1}, 5},
        FileCase{"LineFeedsAlone", "1\n11.9\n0.8\n16\n1\n", {1, 11.9, 0.8, 16, 1}, 5},
        FileCase{"BlankLines",
                 "\r\n1\r\n\r\n11.9\n\n\n0.8\r\n \r\n16\r\n\r\n1",
                 {1, 11.9, 0.8, 16, 1},
                 5},
        FileCase{"OtherSpellings", "1.0 +11.9 8e-1 1.6E+01 .1e1", {1, 11.9, 0.8, 16, 1}, 5},
        FileCase{"Empty", "", {kBefore, kBefore, kBefore, kBefore, kBefore}, 0},
        FileCase{"ByteOrderMark",
                 "\xEF\xBB\xBF"
                 "1 2 3 4 5",
                 {kBefore, kBefore, kBefore, kBefore, kBefore},
                 0},
        FileCase{
            "NulBetween", std::string("1 2\0 3 4 5", 10), {1, 2, kBefore, kBefore, kBefore}, 2},
        FileCase{"Overflow", "1 1e999 3 4 5", {1, kBefore, kBefore, kBefore, kBefore}, 1}),
    CaseName<FileCase>);

TEST(ReadParameterFileTest, ReadsNothingAfterTheFifthNumber) {
    CalculationState state;
    std::istringstream input("1 2 3 4 5 6 7");
    ReadParameterFile(input, state);
    std::string rest;
    std::getline(input, rest);
    EXPECT_EQ(rest, " 6 7");
}

// An endless or huge input made on the fly: `length` copies of `fill` between a head and a tail.
class GeneratedInput : public std::streambuf {
public:
    GeneratedInput(std::string headText, char fill, std::uint64_t length, std::string tailText)
        : head(std::move(headText)), block(1 << 16, fill), left(length), tail(std::move(tailText)) {
        setg(head.data(), head.data(), head.data() + head.size());
    }

private:
    int_type underflow() override {
        if (left > 0) {
            const std::size_t size = left < block.size() ? left : block.size();
            left -= size;
            setg(block.data(), block.data(), block.data() + size);
        } else if (!tailGiven) {
            tailGiven = true;
            setg(tail.data(), tail.data(), tail.data() + tail.size());
        } else {
            return traits_type::eof();
        }
        return gptr() == egptr() ? underflow() : traits_type::to_int_type(*gptr());
    }

    std::string head;
    std::string block;
    std::uint64_t left;
    std::string tail;
    bool tailGiven = false;
};

constexpr std::uint64_t kEndless = std::numeric_limits<std::uint64_t>::max();

std::optional<double> ReadGenerated(GeneratedInput& generated) {
    std::istream input(&generated);
    return ReadParameterNumber(input);
}

struct LongNumberCase {
    const char* name;
    std::string head;
    char fill;
    std::uint64_t length;
    std::string tail;
    std::optional<double> value;
};

class LongNumberTest : public testing::TestWithParam<LongNumberCase> {};

TEST_P(LongNumberTest, ReadsCorrectlyRounded) {
    const LongNumberCase& c = GetParam();
    GeneratedInput generated(c.head, c.fill, c.length, c.tail);
    EXPECT_EQ(ReadGenerated(generated), c.value);
}

// 2^53 + 1 = 9007199254740993 lies exactly halfway between two doubles; only the digits far
// beyond the first 800 decide which way it rounds.
INSTANTIATE_TEST_SUITE_P(
    DigitsBeyondTheKeptOnes, LongNumberTest,
    testing::Values(
        LongNumberCase{"HalfwayStaysEven", "9007199254740993.", '0', 1000000, "",
                       9007199254740992.0},
        LongNumberCase{"AboveHalfwayRoundsUp", "9007199254740993.", '0', 1000000, "1",
                       9007199254740994.0},
        LongNumberCase{"ManyIntegerDigits", "1", '0', 10000000, "e-10000000", 1.0},
        LongNumberCase{"ManyLeadingFractionZeros", "0.", '0', 10000000, "1e10000001", 1.0},
        LongNumberCase{"ManyIntegerDigitsOverflow", "1", '0', 1000000, "", std::nullopt},
        LongNumberCase{"LongExponentWithLeadingZeros", "1e", '0', 1000000, "1", 10.0},
        LongNumberCase{"LongExponentOverflows", "1e", '9', 1000000, "", std::nullopt},
        LongNumberCase{"LongNegativeExponentUnderflows", "1e-", '9', 1000000, "", 0.0}),
    CaseName<LongNumberCase>);

long PeakMemoryKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(LongNumberTest, ReadsAHundredMillionDigitsInBoundedMemory) {
    const long before = PeakMemoryKilobytes();
    GeneratedInput generated("1.", '5', 100000000, "e0 ");
    EXPECT_EQ(ReadGenerated(generated), 14.0 / 9.0);
    EXPECT_LT(PeakMemoryKilobytes() - before, 10 * 1024);
}

TEST(ReadParameterFileTest, EndlessInputsEnd) {
    CalculationState state;
    GeneratedInput zeros("", '\0', kEndless, ""); // like /dev/zero
    std::istream zeroInput(&zeros);
    ReadParameterFile(zeroInput, state);
    EXPECT_EQ(state.DonorDensity, 0);

    GeneratedInput numbers("1 2 3 4 5", ' ', kEndless, "");
    std::istream numberInput(&numbers);
    ReadParameterFile(numberInput, state);
    EXPECT_EQ(state.ElectrodeArea, 5);
}

} // namespace

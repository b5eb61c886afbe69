// The analysis plots' axis numbers: the examples of AxisNumbers.h and the ticks of few decades.

#include "chart/AxisNumbers.h"
#include "chart/AxisScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct TickTextCase {
    const char* name;
    bool logarithmic;
    std::vector<double> ticks;
    std::vector<std::string> texts;
};

void PrintTo(const TickTextCase& row, std::ostream* out) {
    *out << row.name;
}

class TickTextTest : public testing::TestWithParam<TickTextCase> {};

TEST_P(TickTextTest, WritesTheTicksAsTheHeaderSays) {
    const TickTextCase& c = GetParam();
    EXPECT_EQ(c.logarithmic ? LogTickTexts(c.ticks, {}) : LinearTickTexts(c.ticks, {}), c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickTextTest,
    testing::Values(
        TickTextCase{"Volts", false, {0, 0.2, 0.4}, {"0", "0.2", "0.4"}},
        TickTextCase{"HalfVolts", false, {-3, -2.5, -2}, {"-3.0", "-2.5", "-2.0"}},
        TickTextCase{"Picofarads", false, {500, 1000, 1500}, {"500", "1000", "1500"}},
        TickTextCase{
            "Residuals", false, {-2e11, 0, 2e11, 4e11}, {"-2×10¹¹", "0", "2×10¹¹", "4×10¹¹"}},
        TickTextCase{
            "InverseSquare", false, {1e20, 1.2e20, 1.4e20}, {"1.0×10²⁰", "1.2×10²⁰", "1.4×10²⁰"}},
        TickTextCase{"SmallStep", false, {0.0001, 0.0002}, {"1×10⁻⁴", "2×10⁻⁴"}},
        TickTextCase{"NegativeZeroIsZero", false, {-0.5, -1e-17, 0.5}, {"-0.5", "0", "0.5"}},
        TickTextCase{
            "Densities", true, {1e15, 2e15, 5e15, 1e16}, {"10¹⁵", "2×10¹⁵", "5×10¹⁵", "10¹⁶"}},
        TickTextCase{"Hertz", true, {100, 1000, 10000, 1e5}, {"100", "1000", "10000", "10⁵"}},
        TickTextCase{"NarrowLogRange",
                     true,
                     {0.98e15, 0.99e15, 1e15, 1.01e15},
                     {"0.98×10¹⁵", "0.99×10¹⁵", "1.00×10¹⁵", "1.01×10¹⁵"}}));

TEST(TickTextTest, TakesTheUsersDecimalSeparator) {
    const NumberSettings comma{",", "."};
    EXPECT_EQ(LinearTickTexts({0, 0.5, 1}, comma), (std::vector<std::string>{"0", "0,5", "1,0"}));
    EXPECT_EQ(LinearTickTexts({1e20, 1.5e20}, comma),
              (std::vector<std::string>{"1,0×10²⁰", "1,5×10²⁰"}));
}

TEST(MinorLogAxisTicksTest, LabelsTheMinorDecadesOfFewDecades) {
    EXPECT_EQ(MinorLogAxisTicks({1e15, 1e17}, 8),
              (std::vector<double>{1e15, 2e15, 5e15, 1e16, 2e16, 5e16, 1e17}));
    EXPECT_EQ(MinorLogAxisTicks({1e15, 1e17}, 5),
              (std::vector<double>{1e15, 5e15, 1e16, 5e16, 1e17}));
    EXPECT_EQ(MinorLogAxisTicks({1e10, 1e20}, 6), LogAxisTicks({1e10, 1e20}, 6));
    EXPECT_EQ(MinorLogAxisTicks({1e15, 1e17}, 2), LogAxisTicks({1e15, 1e17}, 2));
}

TEST(PaddedRangeTest, LeavesRoomBeyondTheExtremes) {
    const ValueRange linear = PaddedRange({0, 10}, 0.05, false);
    EXPECT_DOUBLE_EQ(linear.low, -0.5);
    EXPECT_DOUBLE_EQ(linear.high, 10.5);
    const ValueRange logarithmic = PaddedRange({1e15, 1e17}, 0.05, true);
    EXPECT_NEAR(logarithmic.low, 1e15 / std::pow(100.0, 0.05), 1e3);
    EXPECT_NEAR(logarithmic.high, 1e17 * std::pow(100.0, 0.05), 1e5);
    const ValueRange whole = PaddedRange({-1e308, 1e308}, 0.05, false);
    EXPECT_EQ(whole.low, -1e308); // beyond the double range: as it was
}

} // namespace

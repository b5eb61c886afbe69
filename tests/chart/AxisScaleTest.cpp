#include "chart/AxisScale.h"
#include "chart/AxisMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

struct RangeCase {
    const char* name;
    double smallest;
    double largest;
    double low;
    double high;
};

void PrintTo(const RangeCase& row, std::ostream* out) {
    *out << row.name;
}

class AutomaticRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(AutomaticRangeTest, SpansThePlottedValues) {
    const RangeCase& c = GetParam();
    const ValueRange range = AutomaticRange(c.smallest, c.largest);
    EXPECT_NEAR(range.low, c.low, std::abs(c.low) * 1e-12);
    EXPECT_NEAR(range.high, c.high, std::abs(c.high) * 1e-12);
    EXPECT_TRUE(IsShowableRange(range));
}

INSTANTIATE_TEST_SUITE_P(Cases, AutomaticRangeTest,
                         testing::Values(RangeCase{"Spread", 0.1, 0.2, 0.1, 0.2},
                                         RangeCase{"OnePositive", 2, 2, 1.9, 2.1},
                                         RangeCase{"OneNegative", -4, -4, -4.2, -3.8},
                                         RangeCase{"Zero", 0, 0, -1, 1},
                                         RangeCase{"EqualToTheLastDigit", 1, 1 + 1e-15, 0.95, 1.05},
                                         RangeCase{"LargestDouble", kMax, kMax, kMax * 0.95, kMax},
                                         RangeCase{"WholeDoubleRange", -kMax, kMax, -kMax, kMax}),
                         [](const auto& row) { return row.param.name; });

TEST(NiceStep, RoundsUpToOneTwoOrFive) {
    const std::vector<std::pair<double, double>> cases{
        {0.013, 0.02}, {0.2, 0.2}, {3, 5}, {6, 10}, {420, 500}, {1, 1}, {1e-300, 1e-300}};
    for (const auto& [raw, nice] : cases) {
        EXPECT_DOUBLE_EQ(NiceStep(raw), nice) << raw;
    }
}

struct TicksCase {
    const char* name;
    ValueRange range;
    int maxTicks;
    std::vector<double> ticks;
};

void PrintTo(const TicksCase& row, std::ostream* out) {
    *out << row.name;
}

class AxisTicksTest : public testing::TestWithParam<TicksCase> {};

TEST_P(AxisTicksTest, NiceMultiplesInsideTheRange) {
    const TicksCase& c = GetParam();
    const std::vector<double> ticks = AxisTicks(c.range, c.maxTicks);
    ASSERT_EQ(ticks.size(), c.ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_NEAR(ticks[i], c.ticks[i], std::abs(c.ticks[i]) * 1e-12 + 1e-300) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AxisTicksTest,
    testing::Values(TicksCase{"EndsOnTicks", {0.1, 0.2}, 6, {0.1, 0.12, 0.14, 0.16, 0.18, 0.2}},
                    TicksCase{"CvSweep", {0, 0.7500000000000001}, 5, {0, 0.2, 0.4, 0.6}},
                    TicksCase{"Negative", {-4.2, -3.8}, 5, {-4.2, -4.1, -4, -3.9, -3.8}},
                    TicksCase{"Thousands", {0, 2000}, 3, {0, 1000, 2000}},
                    TicksCase{"WholeDoubleRange", {-kMax, kMax}, 7, {-1e308, 0, 1e308}},
                    TicksCase{"StepBeyondTheDoubleRange", {-kMax, kMax}, 3, {}},
                    TicksCase{"TooFewTicksAsked", {0, 1}, 1, {}},
                    TicksCase{"NarrowerThanItsDigits", {1, 1 + 1e-15}, 5, {}}),
    [](const auto& row) { return row.param.name; });

class LogAxisTicksTest : public testing::TestWithParam<TicksCase> {};

TEST_P(LogAxisTicksTest, PowersOfTenThenOneTwoFiveThenLinear) {
    const TicksCase& c = GetParam();
    const std::vector<double> ticks = LogAxisTicks(c.range, c.maxTicks);
    ASSERT_EQ(ticks.size(), c.ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_NEAR(ticks[i], c.ticks[i], std::abs(c.ticks[i]) * 1e-12) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogAxisTicksTest,
    testing::Values(TicksCase{"Decades", {2e13, 3e17}, 6, {1e14, 1e15, 1e16, 1e17}},
                    TicksCase{"DecadesOnTheEnds", {1e14, 1e17}, 4, {1e14, 1e15, 1e16, 1e17}},
                    TicksCase{"EveryFifthDecade", {1e3, 1e21}, 5, {1e5, 1e10, 1e15, 1e20}},
                    TicksCase{"EverySecondDecade", {1e-6, 1e1}, 5, {1e-6, 1e-4, 1e-2, 1}},
                    TicksCase{"LessThanTwoDecades", {3e14, 8e15}, 6, {5e14, 1e15, 2e15, 5e15}},
                    TicksCase{"OneAndFiveWhenCrowded", {1.5e14, 9e15}, 3, {5e14, 1e15, 5e15}},
                    TicksCase{"FlatProfileIsLinear",
                              {0.98e15, 1.02e15},
                              5,
                              {0.98e15, 0.99e15, 1e15, 1.01e15, 1.02e15}},
                    TicksCase{"NotPositive", {-1, 10}, 5, {}},
                    TicksCase{"FromZero", {0, 10}, 5, {}},
                    TicksCase{"TooFewTicksAsked", {1, 1000}, 1, {}},
                    TicksCase{"SubnormalToLargest", {5e-324, kMax}, 3, {1e-200, 1, 1e200}}),
    [](const auto& row) { return row.param.name; });

TEST(AutomaticLogRange, StaysPositive) {
    EXPECT_DOUBLE_EQ(AutomaticLogRange(1e15, 1e15).low, 0.95e15);
    EXPECT_DOUBLE_EQ(AutomaticLogRange(1e15, 1e15).high, 1.05e15);
    EXPECT_EQ(AutomaticLogRange(1e14, 1e17).low, 1e14);
    const ValueRange tiny = AutomaticLogRange(1e-320, 1e-320);
    EXPECT_EQ(tiny.low, 1e-320);
    EXPECT_EQ(tiny.high, 2e-320);
}

TEST(AxisMap, LogarithmicMapsRatiosToDistances) {
    const AxisMap map{{1, 1000}, 100, 400, true};
    EXPECT_DOUBLE_EQ(map.ToPixel(10), 200);
    EXPECT_DOUBLE_EQ(map.ToPixel(1e4), 500);
    EXPECT_DOUBLE_EQ(map.ToValue(250), std::sqrt(1000.0));
    EXPECT_DOUBLE_EQ(map.ToValue(map.ToPixel(37)), 37);
    EXPECT_EQ(map.ToPixel(0), -AxisMap::kFarPixel);
    EXPECT_EQ(map.ToPixel(-1), -AxisMap::kFarPixel);
    EXPECT_TRUE(std::isnan(map.ToPixel(std::nan(""))));
    EXPECT_FALSE(map.Shows(0));
    EXPECT_TRUE(map.Shows(1e-300));

    // Vertical: values below the range lie far below the plot.
    const AxisMap vertical{{1e14, 1e17}, 250, 50, true};
    EXPECT_EQ(vertical.ToPixel(-5e15), AxisMap::kFarPixel);
    EXPECT_DOUBLE_EQ(vertical.ToPixel(1e15), 250 - 200.0 / 3);
}

TEST(PlotExtent, UnionKeepsWhatEitherReaches) {
    const PlotExtent joined = Union(PlotExtent{ValueRange{0, 1}, std::nullopt},
                                    PlotExtent{ValueRange{2, 3}, ValueRange{5, 6}});
    EXPECT_EQ(joined.x->low, 0);
    EXPECT_EQ(joined.x->high, 3);
    EXPECT_EQ(joined.y->low, 5);
    EXPECT_FALSE(Union(PlotExtent{}, PlotExtent{}).x.has_value());
}

TEST(AxisMap, MapsBothWays) {
    const AxisMap map{{0, 10}, 100, 300};
    EXPECT_EQ(map.ToPixel(0), 100);
    EXPECT_EQ(map.ToPixel(5), 200);
    EXPECT_EQ(map.ToPixel(20), 500);
    EXPECT_EQ(map.ToValue(150), 2.5);

    const AxisMap vertical{{-1, 1}, 250, 50};
    EXPECT_EQ(vertical.ToPixel(1), 50);
    EXPECT_EQ(vertical.ToValue(250), -1);
}

TEST(AxisMap, ExtremeValuesStayFinite) {
    const AxisMap whole{{-kMax, kMax}, 0, 200};
    EXPECT_DOUBLE_EQ(whole.ToPixel(0), 100);
    EXPECT_DOUBLE_EQ(whole.ToValue(200), kMax);

    const AxisMap zoomed{{0.1, 0.1000001}, 0, 100};
    EXPECT_EQ(zoomed.ToPixel(kMax), AxisMap::kFarPixel);
    EXPECT_EQ(zoomed.ToPixel(-kMax), -AxisMap::kFarPixel);
}

} // namespace

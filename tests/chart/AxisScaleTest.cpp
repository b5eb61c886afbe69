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

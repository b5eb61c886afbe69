#include "analysis/fit/AscendingPoints.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The capacitance tells the points apart: the order is a stable sort's.
std::vector<double> Capacitances(std::span<const MeasuredPoint> points) {
    std::vector<double> capacitances;
    for (const MeasuredPoint& point : points) {
        capacitances.push_back(point.capacitance);
    }
    return capacitances;
}

struct OrderCase {
    const char* name;
    std::vector<MeasuredPoint> points;
    std::vector<double> order; // the capacitances in ascending V
};

class AscendingPointsTest : public testing::TestWithParam<OrderCase> {};

TEST_P(AscendingPointsTest, PutsThePointsAsAStableSortDoes) {
    const OrderCase& sample = GetParam();
    const AscendingPoints ascending(sample.points);
    EXPECT_EQ(Capacitances(ascending.View()), sample.order);
    std::vector<MeasuredPoint> sorted = sample.points;
    SortAscending(sorted);
    EXPECT_EQ(Capacitances(sorted), sample.order);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, AscendingPointsTest,
    testing::Values(
        OrderCase{"Ascending", {{-2, 1}, {-1, 2}, {-1, 3}, {0, 4}}, {1, 2, 3, 4}},
        OrderCase{"DescendingWithEqualVoltages", {{0, 1}, {-1, 2}, {-1, 3}, {-2, 4}}, {4, 2, 3, 1}},
        OrderCase{"Mixed", {{0, 1}, {-2, 2}, {-1, 3}, {-2, 4}}, {2, 4, 3, 1}},
        OrderCase{"AllEqual", {{1, 1}, {1, 2}, {1, 3}}, {1, 2, 3}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(AscendingPointsTest, ViewsPointsInOrderWhereTheyLie) {
    const std::vector<MeasuredPoint> points{{-2, 1}, {-1, 2}, {0, 3}};
    const AscendingPoints ascending(points);
    EXPECT_EQ(ascending.View().data(), points.data());
}

} // namespace

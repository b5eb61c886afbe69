#include "analysis/fit/CurveFit.h"

#include "analysis/fit/AutomaticFitRange.h"
#include "analysis/fit/VoltageRange.h"
#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

namespace {

TEST(CurveFitTest, RowsInFaradsWithoutThoseOfNoCapacitance) {
    MeasuredRows rows;
    for (const MeasuredRow& row : {MeasuredRow{5, -2.0, 10.0}, {6, -1.0, 0.0}, {7, 0.0, 12.0}}) {
        rows.push_back(row);
    }
    const CurvePoints made =
        PointsOfRows(rows, {CapacitanceUnit::Picofarad, CapacitanceBasis::PerDevice}, 1.0);
    ASSERT_EQ(made.converted.size(), 3u);
    EXPECT_DOUBLE_EQ(made.converted[0].capacitance, 1e-11);
    EXPECT_EQ(made.converted[1].capacitance, 0.0);
    ASSERT_EQ(made.Points().size(), 2u);
    EXPECT_EQ(made.Points()[0].voltage, -2.0);
    EXPECT_EQ(made.Points()[1].voltage, 0.0);
    EXPECT_DOUBLE_EQ(made.Points()[1].capacitance, 1.2e-11);
    EXPECT_EQ(made.leftOut, std::vector<int>{6});
}

TEST(CurveFitTest, TheRuleChoosesTheRangeOrAutomatic) {
    const auto points = SyntheticCurve(kSilicon, -4.0, 0.5, 40);
    const CurveFit given = FitByRule(points, {VoltageRange{-2.0, 0.0}}, kSilicon.Constants());
    ASSERT_TRUE(given.fit);
    EXPECT_EQ(given.fit->pointCount,
              FitMottSchottky(points, {-2.0, 0.0}, kSilicon.Constants()).pointCount);
    EXPECT_TRUE(given.failure.empty());
    const CurveFit automatic = FitByRule(points, {}, kSilicon.Constants());
    ASSERT_TRUE(automatic.fit);
    EXPECT_EQ(automatic.fit->pointCount,
              FitAutomaticRange(points, kSilicon.Constants()).pointCount);
}

TEST(CurveFitTest, AFailureIsItsMessage) {
    const auto points = SyntheticCurve(kSilicon, -4.0, 0.5, 40);
    const CurveFit none = FitByRule(points, {VoltageRange{5.0, 6.0}}, kSilicon.Constants());
    EXPECT_FALSE(none.fit);
    EXPECT_EQ(none.failure, "範囲内の測定点が2点未満のため当てはめられません (0 点)");
}

TEST(VoltageRangeTest, SpanOfThePoints) {
    const std::vector<MeasuredPoint> points{{-1.0, 1e-11}, {0.5, 1e-11}, {-3.0, 1e-11}};
    const std::optional<VoltageRange> span = VoltageSpan(points);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->low, -3.0);
    EXPECT_EQ(span->high, 0.5);
    EXPECT_FALSE(VoltageSpan({}));
    std::optional<VoltageRange> grown;
    Include(grown, 2.0);
    Include(grown, -1.0);
    EXPECT_EQ(grown->low, -1.0);
    EXPECT_EQ(grown->high, 2.0);
}

} // namespace

#include "chart/ChartView.h"

#include <gtest/gtest.h>

namespace {

// x in [0, 1] over pixels 10 to 110, y in [0, 2] over pixels 210 (bottom) to 10 (top).
const AxisMap kXMap{{0, 1}, 10, 110};
const AxisMap kYMap{{0, 2}, 210, 10};

TEST(ChartView, ZoomTakesTheValuesInsideTheRectangle) {
    const auto zoomed = ZoomedRanges(kXMap, kYMap, QRectF(QPointF(35, 60), QPointF(60, 110)));
    ASSERT_TRUE(zoomed.has_value());
    EXPECT_DOUBLE_EQ(zoomed->x.low, 0.25);
    EXPECT_DOUBLE_EQ(zoomed->x.high, 0.5);
    EXPECT_DOUBLE_EQ(zoomed->y.low, 1);
    EXPECT_DOUBLE_EQ(zoomed->y.high, 1.5);
}

TEST(ChartView, ZoomRefusesARectangleTooSmallForItsValues) {
    const AxisMap farOut{{1e6, 1e6 + 1e-7}, 0, 100};
    EXPECT_FALSE(ZoomedRanges(farOut, kYMap, QRectF(10, 10, 1, 1)).has_value());
}

TEST(ChartView, ScrollMovesTheContentsWithTheMouse) {
    // Dragging right and down shows smaller X and larger Y values.
    const auto scrolled = ScrolledRanges(kXMap, kYMap, QPointF(50, 100));
    ASSERT_TRUE(scrolled.has_value());
    EXPECT_DOUBLE_EQ(scrolled->x.low, -0.5);
    EXPECT_DOUBLE_EQ(scrolled->x.high, 0.5);
    EXPECT_DOUBLE_EQ(scrolled->y.low, 1);
    EXPECT_DOUBLE_EQ(scrolled->y.high, 3);
}

} // namespace

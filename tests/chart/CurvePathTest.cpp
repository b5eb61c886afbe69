#include "chart/CurvePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

const double kNaN = std::nan("");
constexpr double kInf = std::numeric_limits<double>::infinity();

// A 100 × 100 pixel plot of x in [0, 100] and y in [-1, 1] (y up).
const AxisMap kXMap{{0, 100}, 0, 100};
const AxisMap kYMap{{-1, 1}, 100, 0};
const QRectF kClip(0, 0, 100, 100);

TEST(CurvePolylines, DenseLineKeepsEachColumnsExtremes) {
    SeriesPoints points;
    const int total = 100000;
    for (int i = 0; i < total; ++i) {
        const double x = 100.0 * (i + 0.5) / total; // never on a column's edge
        points.Insert(x, std::sin(x * 7) * std::cos(x * 131), 0, {});
    }
    const std::vector<QPolygonF> lines = CurvePolylines(points, kXMap, kYMap, kClip);
    ASSERT_EQ(lines.size(), 1u);

    struct Extremes {
        double top = kInf;
        double bottom = -kInf;
        int drawn = 0;
    };
    std::map<int, Extremes> expected; // from every point, by pixel column
    points.ForEach(0, points.Count(), [&](const SeriesPoint& point) {
        Extremes& column = expected[static_cast<int>(std::floor(kXMap.ToPixel(point.x)))];
        column.top = std::min(column.top, kYMap.ToPixel(point.y));
        column.bottom = std::max(column.bottom, kYMap.ToPixel(point.y));
    });
    std::map<int, Extremes> drawn;
    for (QPointF pixel : lines.front()) {
        Extremes& column = drawn[static_cast<int>(std::floor(pixel.x()))];
        column.top = std::min(column.top, pixel.y());
        column.bottom = std::max(column.bottom, pixel.y());
        ++column.drawn;
    }
    ASSERT_EQ(drawn.size(), expected.size());
    for (const auto& [column, extremes] : expected) {
        EXPECT_LE(drawn[column].drawn, 4) << column;
        EXPECT_EQ(drawn[column].top, extremes.top) << column;
        EXPECT_EQ(drawn[column].bottom, extremes.bottom) << column;
    }
}

TEST(CurvePolylines, NonFiniteValuesBreakTheLine) {
    SeriesPoints points;
    const std::vector<std::pair<double, double>> values{
        {10, 0}, {20, 0.5}, {30, kNaN}, {40, 0.2}, {50, kInf}, {60, 0}, {70, -0.5}};
    for (const auto& [x, y] : values) {
        points.Insert(x, y, 0, {});
    }
    const std::vector<QPolygonF> lines = CurvePolylines(points, kXMap, kYMap, kClip);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], QPolygonF({{10, 50}, {20, 25}}));
    EXPECT_EQ(lines[1], QPolygonF({{40, 40}})); // alone between two gaps: a dot
    EXPECT_EQ(lines[2], QPolygonF({{60, 50}, {70, 75}}));
}

// Thousands of points in one column, stored in several blocks: a NaN among them still breaks
// the line, and each side keeps its extremes.
TEST(CurvePolylines, GapInsideACrowdedColumn) {
    SeriesPoints points;
    const int total = 3 * static_cast<int>(SeriesPoints::kMaxChunk);
    for (int i = 0; i < total; ++i) {
        const double y = i == total / 2 ? kNaN : (i < total / 2 ? 0.5 : -0.5) * (i % 7) / 6.0;
        points.Insert(50.5, y, 0, {});
    }
    points.Insert(60.5, 0, 0, {});
    const std::vector<QPolygonF> lines = CurvePolylines(points, kXMap, kYMap, kClip);
    ASSERT_EQ(lines.size(), 2u);
    const auto [top, bottom] = [](const QPolygonF& line) {
        double low = kInf;
        double high = -kInf;
        for (QPointF pixel : line) {
            low = std::min(low, pixel.y());
            high = std::max(high, pixel.y());
        }
        return std::pair{low, high};
    }(lines[0]);
    EXPECT_EQ(top, 25);    // y 0.5
    EXPECT_EQ(bottom, 50); // y 0
    EXPECT_LE(lines[0].size(), 4);
    EXPECT_EQ(lines[1].back(), QPointF(60.5, 50));
}

// On a logarithmic axis a value that is not positive is a gap, also inside a crowded column
// whose stored blocks would otherwise be taken whole; markers leave it out.
TEST(CurvePolylines, LogarithmicAxisBreaksAtValuesNotPositive) {
    const AxisMap logY{{1, 100}, 100, 0, true};
    SeriesPoints points;
    const int total = 3 * static_cast<int>(SeriesPoints::kMaxChunk);
    for (int i = 0; i < total; ++i) {
        points.Insert(50.5, i == total / 2 ? 0.0 : 10.0, 0, {});
    }
    points.Insert(60.5, 100, 0, {});
    points.Insert(70.5, -3, 0, {});
    points.Insert(80.5, 1, 0, {});
    const std::vector<QPolygonF> lines = CurvePolylines(points, kXMap, logY, kClip);
    ASSERT_EQ(lines.size(), 3u);
    // Each side of the gap keeps its column's first and last point.
    EXPECT_EQ(lines[0], QPolygonF({{50.5, 50}, {50.5, 50}}));
    EXPECT_EQ(lines[1], QPolygonF({{50.5, 50}, {50.5, 50}, {60.5, 0}}));
    EXPECT_EQ(lines[2], QPolygonF({{80.5, 100}}));
    EXPECT_EQ(MarkerPositions(points, kXMap, logY, kClip),
              QPolygonF({{50.5, 50}, {60.5, 0}, {80.5, 100}}));
}

TEST(CurvePolylines, ZoomedLineIsCutAtTheEdges) {
    SeriesPoints points;
    for (int x = -1000; x <= 1000; x += 10) {
        points.Insert(x, x / 1000.0, 0, {});
    }
    // Only x from 0 to 100 is shown; the line enters at the left edge and leaves at the right.
    const std::vector<QPolygonF> lines =
        CurvePolylines(points, kXMap, {{-0.2, 0.2}, 100, 0}, kClip);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().size(), 11);
    EXPECT_DOUBLE_EQ(lines.front().front().x(), 0);
    EXPECT_DOUBLE_EQ(lines.front().back().x(), 100);
    EXPECT_DOUBLE_EQ(lines.front().back().y(), 25);
}

TEST(ClipPolyline, KeepsThePartsInside) {
    const QRectF rect(0, 0, 10, 10);
    const std::vector<QPolygonF> parts =
        ClipPolyline(QPolygonF({{-5, 5}, {5, 5}, {5, 20}, {15, 20}, {15, 5}, {8, 5}}), rect);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], QPolygonF({{0, 5}, {5, 5}, {5, 10}}));
    EXPECT_EQ(parts[1], QPolygonF({{10, 5}, {8, 5}}));

    EXPECT_TRUE(ClipPolyline(QPolygonF({{20, 20}, {30, 30}}), rect).empty());
    EXPECT_TRUE(ClipPolyline(QPolygonF({{20, 5}}), rect).empty());
    EXPECT_EQ(ClipPolyline(QPolygonF({{2, 5}}), rect).size(), 1u);
}

TEST(MarkerPositions, OneMarkerPerOccupiedPixel) {
    SeriesPoints points;
    for (int i = 0; i < 1000; ++i) {
        points.Insert(50 + i * 1e-4, 0, 0, {}); // all in the pixel (50, 50)
    }
    points.Insert(20, 0.5, 0, {});
    points.Insert(30, kNaN, 0, {});
    points.Insert(200, 0, 0, {}); // right of the plot
    const QPolygonF markers = MarkerPositions(points, kXMap, kYMap, kClip);
    EXPECT_EQ(markers, QPolygonF({{20, 25}, {50, 50}}));
}

} // namespace

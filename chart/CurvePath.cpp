#include "chart/CurvePath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The index range that can show inside the X range: the visible points and the nearest
// neighbour on each side, through which the line enters and leaves.
std::pair<std::size_t, std::size_t> ShownIndices(const SeriesPoints& points, const AxisMap& xMap) {
    const double low = std::min(xMap.range.low, xMap.range.high);
    const double high = std::max(xMap.range.low, xMap.range.high);
    const std::size_t first = points.LowerBound(low);
    const std::size_t last = points.UpperBound(high);
    return {first > 0 ? first - 1 : 0, std::min(last + 1, points.Count())};
}

// Whether the axes show every point of a block of finite points: on a logarithmic axis its
// smallest value must be positive (X ascends, so the first X is the smallest).
bool WholeBlockShown(const PointBlock& block, const AxisMap& xMap, const AxisMap& yMap) {
    return (!xMap.logarithmic || block.points.front().x > 0) &&
           (!yMap.logarithmic || block.points[block.extremes->lowest].y > 0);
}

// The points of one pixel column of a run: first, lowest, highest and last, by index, compared
// by value and mapped only when the column is done, since the map is monotonic.
class ColumnPoints {
public:
    void Add(std::size_t index, const SeriesPoint& point) {
        const Entry entry{index, &point};
        if (empty) {
            first = lowest = highest = entry;
            empty = false;
        } else if (point.y < lowest.point->y) {
            lowest = entry;
        } else if (point.y > highest.point->y) {
            highest = entry;
        }
        last = entry;
    }

    // A block of finite points, taken by its summary: its first, lowest, highest and last.
    void AddBlock(const PointBlock& block) {
        const auto entry = [&](std::size_t offset) {
            return Entry{block.firstIndex + offset, &block.points[offset]};
        };
        const Entry blockLowest = entry(block.extremes->lowest);
        const Entry blockHighest = entry(block.extremes->highest);
        if (empty) {
            first = entry(0);
            lowest = blockLowest;
            highest = blockHighest;
            empty = false;
        } else {
            if (blockLowest.point->y < lowest.point->y) {
                lowest = blockLowest;
            }
            if (blockHighest.point->y > highest.point->y) {
                highest = blockHighest;
            }
        }
        last = entry(block.points.size() - 1);
    }

    void MoveTo(QPolygonF& polyline, const AxisMap& xMap, const AxisMap& yMap) {
        if (empty) {
            return;
        }
        std::array<Entry, 4> entries{first, lowest, highest, last};
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.index < b.index; });
        std::size_t previous = static_cast<std::size_t>(-1);
        for (const Entry& entry : entries) {
            if (entry.index != previous) {
                polyline.append(
                    QPointF(xMap.ToPixel(entry.point->x), yMap.ToPixel(entry.point->y)));
                previous = entry.index;
            }
        }
        empty = true;
    }

private:
    struct Entry {
        std::size_t index;
        const SeriesPoint* point; // the points stay in place while a curve is worked out
    };
    bool empty = true;
    Entry first{}, lowest{}, highest{}, last{};
};

} // namespace

// Whole: its steps share the open run and the current column, which the lambdas keep in sight.
std::vector<QPolygonF> CurvePolylines(const SeriesPoints& points, const AxisMap& xMap,
                                      const AxisMap& yMap, const QRectF& clip) {
    // Far-off points share one column on each side: only their last (or first) point is seen.
    const double leftColumn = std::floor(clip.left()) - 1;
    const double rightColumn = std::floor(clip.right()) + 1;

    std::vector<QPolygonF> runs;
    QPolygonF run;
    ColumnPoints column;
    // The X values sort ascending, so the column changes only where X reaches the next one.
    double columnIndex = 0;
    double nextColumnX = -std::numeric_limits<double>::infinity();
    auto endRun = [&] {
        column.MoveTo(run, xMap, yMap);
        if (!run.isEmpty()) {
            runs.push_back(std::move(run));
            run = QPolygonF();
        }
    };

    auto enterColumnOf = [&](double x) {
        if (x < nextColumnX) {
            return;
        }
        const double pointColumn = std::clamp(std::floor(xMap.ToPixel(x)), leftColumn, rightColumn);
        if (pointColumn != columnIndex) {
            column.MoveTo(run, xMap, yMap);
            columnIndex = pointColumn;
        }
        nextColumnX = pointColumn >= rightColumn ? std::numeric_limits<double>::infinity()
                                                 : xMap.ToValue(pointColumn + 1);
    };

    const auto [first, last] = ShownIndices(points, xMap);
    points.ForEachBlock(first, last, [&](const PointBlock& block) {
        // Most stored blocks of a long series lie inside one column: taken whole, unread.
        if (block.extremes && WholeBlockShown(block, xMap, yMap)) {
            enterColumnOf(block.points.front().x);
            if (block.points.back().x < nextColumnX) {
                column.AddBlock(block);
                return;
            }
        }
        std::size_t index = block.firstIndex;
        for (const SeriesPoint& point : block.points) {
            if (!xMap.Shows(point.x) || !yMap.Shows(point.y)) {
                endRun();
            } else {
                enterColumnOf(point.x);
                column.Add(index, point);
            }
            ++index;
        }
    });
    endRun();

    std::vector<QPolygonF> shown;
    for (const QPolygonF& polyline : runs) {
        for (QPolygonF& part : ClipPolyline(polyline, clip)) {
            shown.push_back(std::move(part));
        }
    }
    return shown;
}

QPolygonF MarkerPositions(const SeriesPoints& points, const AxisMap& xMap, const AxisMap& yMap,
                          const QRectF& clip) {
    const QRect cells = clip.toAlignedRect();
    std::vector<bool> occupied(static_cast<std::size_t>(cells.width()) *
                               static_cast<std::size_t>(cells.height()));
    QPolygonF positions;
    const auto [first, last] = ShownIndices(points, xMap);
    points.ForEach(first, last, [&](const SeriesPoint& point) {
        if (!xMap.Shows(point.x) || !yMap.Shows(point.y)) {
            return;
        }
        const QPointF pixel(xMap.ToPixel(point.x), yMap.ToPixel(point.y));
        if (!clip.contains(pixel)) {
            return;
        }
        const auto column =
            std::clamp(static_cast<int>(pixel.x()) - cells.left(), 0, cells.width() - 1);
        const auto row =
            std::clamp(static_cast<int>(pixel.y()) - cells.top(), 0, cells.height() - 1);
        const auto cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(cells.width()) +
                          static_cast<std::size_t>(column);
        if (!occupied[cell]) {
            occupied[cell] = true;
            positions.append(pixel);
        }
    });
    return positions;
}

namespace {

// The part of the segment from a to b inside rect, as parameters 0 <= t0 <= t1 <= 1 along it
// (Liang-Barsky), or none when it misses.
std::optional<std::pair<double, double>> ClipSegment(QPointF a, QPointF b, const QRectF& rect) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(),
                                  rect.bottom() - a.y()};
    double t0 = 0;
    double t1 = 1;
    for (std::size_t edge = 0; edge < 4; ++edge) {
        if (p[edge] == 0) {
            if (q[edge] < 0) {
                return std::nullopt;
            }
            continue;
        }
        const double t = q[edge] / p[edge];
        if (p[edge] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return std::nullopt;
        }
    }
    // A segment that only touches the rectangle adds nothing to the line.
    if (t0 == t1 && (dx != 0 || dy != 0)) {
        return std::nullopt;
    }
    return std::pair{t0, t1};
}

QPointF Along(QPointF a, QPointF b, double t) {
    if (t == 0) {
        return a;
    }
    if (t == 1) {
        return b;
    }
    return a + (b - a) * t;
}

} // namespace

std::vector<QPolygonF> ClipPolyline(const QPolygonF& polyline, const QRectF& rect) {
    std::vector<QPolygonF> parts;
    if (polyline.size() == 1) {
        if (rect.contains(polyline.front())) {
            parts.push_back(polyline);
        }
        return parts;
    }
    QPolygonF part;
    for (qsizetype i = 1; i < polyline.size(); ++i) {
        const QPointF a = polyline[i - 1];
        const QPointF b = polyline[i];
        const auto inside = ClipSegment(a, b, rect);
        if (!inside) {
            continue;
        }
        const auto [t0, t1] = *inside;
        if (part.isEmpty() || t0 > 0) {
            if (!part.isEmpty()) {
                parts.push_back(std::move(part));
                part = QPolygonF();
            }
            part.append(Along(a, b, t0));
        }
        part.append(Along(a, b, t1));
        if (t1 < 1) {
            parts.push_back(std::move(part));
            part = QPolygonF();
        }
    }
    if (!part.isEmpty()) {
        parts.push_back(std::move(part));
    }
    return parts;
}

#include "analysis/fit/AscendingPoints.h"

AscendingPoints::AscendingPoints(std::span<const MeasuredPoint> points) : view(points) {
    const auto below = [](const MeasuredPoint& a, const MeasuredPoint& b) {
        return a.voltage < b.voltage;
    };
    if (!std::is_sorted(points.begin(), points.end(), below)) {
        sorted.assign(points.begin(), points.end());
        SortAscending(sorted);
        view = sorted;
    }
}

#pragma once

// Measured points in ascending V, points of equal V in their given order (as a stable sort puts
// them), for the fit, the automatic range and the profile. Points already in that order are
// viewed where they lie; a sweep from high to low V is reversed; only other orders are sorted.
//
//   V −2, −1, 0           -> the points themselves
//   V 0, −1, −1', −2      -> −2, −1, −1', 0 (the two at −1 V in the given order)
//   V 0, −2, −1           -> sorted: −2, −1, 0

#include "analysis/measured/MeasuredData.h"

#include <algorithm>
#include <span>
#include <vector>

// The points (anything with a `voltage`) put in that order where they lie.
template <typename Point> void SortAscending(std::vector<Point>& points) {
    const auto below = [](const Point& a, const Point& b) {
        return a.voltage < b.voltage;
    };
    if (std::is_sorted(points.begin(), points.end(), below)) {
        return;
    }
    const auto above = [](const Point& a, const Point& b) {
        return a.voltage > b.voltage;
    };
    if (!std::is_sorted(points.begin(), points.end(), above)) {
        std::stable_sort(points.begin(), points.end(), below);
        return;
    }
    // From high to low: reversed, and each run of equal V turned back to its given order.
    std::reverse(points.begin(), points.end());
    for (auto first = points.begin(); first != points.end();) {
        const auto last = std::find_if(first, points.end(), [&](const Point& point) {
            return point.voltage != first->voltage;
        });
        std::reverse(first, last);
        first = last;
    }
}

class AscendingPoints {
public:
    // The points must outlive this when they are in order already.
    explicit AscendingPoints(std::span<const MeasuredPoint> points);

    AscendingPoints(const AscendingPoints&) = delete;
    AscendingPoints& operator=(const AscendingPoints&) = delete;

    std::span<const MeasuredPoint> View() const { return view; }

private:
    std::vector<MeasuredPoint> sorted;
    std::span<const MeasuredPoint> view;
};

#pragma once

#include <cstdint>
#include <string>

// The colour value that tells a series to draw a point in the series' own colour.
inline constexpr std::uint32_t kUseSeriesColour = 0x80000000u;

// What the sweep needs of a chart series: insert a point and get its index back.
class PointSeries {
public:
    virtual ~PointSeries() = default;
    virtual int AddPoint(double x, double y, const std::string& label, std::uint32_t colour) = 0;
};

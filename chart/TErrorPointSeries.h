#pragma once

#include "chart/TPointSeries.h"

#include <vector>

// A point series with vertical error bars: a point may carry an error e, drawn as a bar from
// y − e to y + e with short caps under its marker, in the series colour. The axes make room for
// the bars, and 5 % of either extent at its ends for the outermost markers and caps; on a
// logarithmic axis a bar that reaches zero runs to the bottom edge.
// Meant for tens of points (a value per curve against T or f): each insertion moves the errors
// after it.
class TErrorPointSeries : public TPointSeries {
    Q_OBJECT

public:
    explicit TErrorPointSeries(TChart* chart) : TPointSeries(chart) {}

    // Adds the point with its error and returns its index, as AddPoint does. The error's size
    // counts (−e draws as e); a NaN or infinite error draws no bar.
    int AddErrorPoint(double x, double y, double error);
    // A point without a bar.
    int AddPoint(double x, double y, const std::string& label, std::uint32_t colour) override;

    double ErrorValue(int index) const { return errors.at(static_cast<std::size_t>(index)); }
    std::span<const double> Errors() const override { return errors; }

    PlotExtent Extent(bool logarithmicX, bool logarithmicY) const override;

private:
    std::vector<double> errors; // by point index
};

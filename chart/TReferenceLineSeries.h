#pragma once

#include "chart/TChartSeries.h"

// Horizontal lines across the whole plot, one at the Y of each point whatever the view's X range:
// reference values such as a fitted N_D over a doping profile. The X of a point is not used; the
// left axis' automatic range takes in the lines. Drawn with the series' pen: 2 pixels, dashed,
// unless set.
class TReferenceLineSeries : public TChartSeries {
    Q_OBJECT

public:
    explicit TReferenceLineSeries(TChart* chart);

    // A line at y; returns its index.
    int AddLine(double y);

    PlotExtent Extent(bool logarithmicX, bool logarithmicY) const override;
};

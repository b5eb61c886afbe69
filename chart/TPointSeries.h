#pragma once

#include "chart/TChartSeries.h"

// The point series: a small blue square marker at each point, no line between them.
class TPointSeries : public TChartSeries {
    Q_OBJECT

public:
    explicit TPointSeries(TChart* chart) : TChartSeries(chart, SeriesStyle::Markers) {}
};

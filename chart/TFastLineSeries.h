#pragma once

#include "chart/TChartSeries.h"

// The fast-line series: one blue polyline, 4 pixels wide, through the points in ascending X.
class TFastLineSeries : public TChartSeries {
    Q_OBJECT

public:
    explicit TFastLineSeries(TChart* chart) : TChartSeries(chart, SeriesStyle::Line) {}
};

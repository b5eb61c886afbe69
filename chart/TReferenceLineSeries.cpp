#include "chart/TReferenceLineSeries.h"

#include <cmath>

TReferenceLineSeries::TReferenceLineSeries(TChart* chart)
    : TChartSeries(chart, SeriesStyle::ReferenceLines) {
    SetLineWidth(2);
    SetLineStyle(Qt::DashLine);
}

int TReferenceLineSeries::AddLine(double y) {
    return AddPoint(0, y, "", kUseSeriesColour);
}

PlotExtent TReferenceLineSeries::Extent(bool, bool logarithmicY) const {
    PlotExtent extent;
    for (int index = 0; index < Count(); ++index) {
        const double y = YValue(index);
        if (std::isfinite(y) && (!logarithmicY || y > 0)) {
            extent = Union(extent, {std::nullopt, ValueRange{y, y}});
        }
    }
    return extent;
}

#include "chart/TChartSeries.h"

#include "chart/TChart.h"
#include "platform/Exceptions.h"

#include <new>

TChartSeries::TChartSeries(TChart* chart, SeriesStyle drawStyle)
    : QObject(chart), owner(chart), style(drawStyle) {
    owner->AddSeries(this);
}

TChartSeries::~TChartSeries() {
    owner->RemoveSeries(this);
}

int TChartSeries::AddPoint(double x, double y, const std::string& label, std::uint32_t colour) {
    std::size_t index = 0;
    try {
        index = points.Insert(x, y, colour, label);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
    Changed();
    return static_cast<int>(index);
}

void TChartSeries::AddPoints(std::span<const std::pair<double, double>> xy) {
    try {
        for (const auto& [x, y] : xy) {
            points.Insert(x, y, kUseSeriesColour, {});
        }
    } catch (const std::bad_alloc&) {
        Changed();
        throw EOutOfMemory();
    }
    Changed();
}

void TChartSeries::Changed() {
    owner->update();
}

void TChartSeries::SetSeriesColor(const QColor& colour) {
    seriesColour = colour;
    Changed();
}

void TChartSeries::SetLineWidth(int pixels) {
    lineWidth = pixels;
    Changed();
}

void TChartSeries::SetLineStyle(Qt::PenStyle penStyle) {
    lineStyle = penStyle;
    Changed();
}

void TChartSeries::SetMarker(MarkerStyle shape) {
    marker = shape;
    Changed();
}

void TChartSeries::SetMarkerSize(int pixels) {
    markerSize = pixels;
    Changed();
}

void TChartSeries::SetTitle(const QString& name) {
    title = name;
    Changed();
}

void TChartSeries::SetShowInLegend(bool listed) {
    inLegend = listed;
    Changed();
}

void TChartSeries::SetVisible(bool shown) {
    visible = shown;
    Changed();
}

void TChartSeries::SetInAutomaticView(bool followed) {
    inAutomaticView = followed;
    Changed();
}

void TChartSeries::SetPaintLayer(int paintLayer) {
    layer = paintLayer;
    Changed();
}

PlotExtent TChartSeries::Extent(bool logarithmicX, bool logarithmicY) const {
    return ExtentOf(points.PositiveBounds(logarithmicX, logarithmicY));
}

PlotExtent ExtentOf(const std::optional<FiniteBounds>& bounds) {
    if (!bounds) {
        return {};
    }
    return {ValueRange{bounds->minX, bounds->maxX}, ValueRange{bounds->minY, bounds->maxY}};
}

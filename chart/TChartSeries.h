#pragma once

#include "chart/AxisScale.h"
#include "chart/SeriesPoints.h"
#include "chart/TChartValueList.h"
#include "platform/PointSeries.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <utility>

class TChart;

// How a series draws its points: a line through them, a marker at each, or a line across the
// whole plot at the Y of each.
enum class SeriesStyle { Line, Markers, ReferenceLines };

// The shape of the markers of a point series.
enum class MarkerStyle { Square, Circle, Triangle, Diamond, Cross };

// A series of points shown by its chart: X, Y, colour and label kept as parallel sequences in
// ascending X (ties in the order added). Created with the chart that owns and shows it, and
// removed from it by deleting it; each added point or changed setting asks the chart to repaint,
// which it does once the current event is handled.
class TChartSeries : public QObject, public PointSeries {
    Q_OBJECT

public:
    ~TChartSeries() override;

    // Inserts the point after every point with a smaller or equal X and returns its index.
    // The colour is stored as given; kUseSeriesColour means the series colour. Raises
    // EOutOfMemory when memory runs out, leaving the points as they were.
    int AddPoint(double x, double y, const std::string& label, std::uint32_t colour) override;
    // Each (x, y) as AddPoint adds it without a label in the series colour, the chart asked to
    // paint once for them all. Raises EOutOfMemory when memory runs out; the points added before
    // then stay.
    void AddPoints(std::span<const std::pair<double, double>> xy);

    int Count() const { return static_cast<int>(points.Count()); }
    double XValue(int index) const { return XValues().Value(index); }
    double YValue(int index) const { return YValues().Value(index); }
    std::uint32_t ValueColor(int index) const { return At(index).colour; }
    // Empty when the point has no label.
    const std::string& Label(int index) const { return points.Label(Index(index)); }
    const TChartValueList& XValues() const { return xValues; }
    const TChartValueList& YValues() const { return yValues; }
    const SeriesPoints& Points() const { return points; }
    SeriesStyle Style() const { return style; }

    // The look. The series does not colour points one by one: line and markers take the series
    // colour. Unless set: clBlue, a solid line 4 pixels wide, square markers 5 pixels wide.
    QColor SeriesColor() const { return seriesColour; }
    void SetSeriesColor(const QColor& colour);
    int LineWidth() const { return lineWidth; }
    void SetLineWidth(int pixels);
    Qt::PenStyle LineStyle() const { return lineStyle; }
    void SetLineStyle(Qt::PenStyle penStyle);
    MarkerStyle Marker() const { return marker; }
    void SetMarker(MarkerStyle shape);
    int MarkerSize() const { return markerSize; }
    void SetMarkerSize(int pixels);

    // The name a legend of series lists it by (LegendStyle::Series); empty unless set.
    const QString& Title() const { return title; }
    void SetTitle(const QString& name);
    // Whether a legend of series lists it; true unless set.
    bool ShowInLegend() const { return inLegend; }
    void SetShowInLegend(bool listed);
    // A hidden series is not drawn, not listed in the legend, not exported and leaves the axes
    // to the others; its points stay. Shown unless set.
    bool Visible() const { return visible; }
    void SetVisible(bool shown);
    // The chart draws its series by ascending layer, those of one layer in the order of its
    // SeriesList: a fitted line on layer 1 lies over the markers of layer 0. 0 unless set.
    int PaintLayer() const { return layer; }
    void SetPaintLayer(int paintLayer);
    // Whether the automatic view reaches for its points (outliers: drawn, but not followed);
    // true unless set. TChart::ShowEveryPoint reaches for them all.
    bool InAutomaticView() const { return inAutomaticView; }
    void SetInAutomaticView(bool followed);

    // The vertical error of each point by index, for error bars; empty when it has none.
    virtual std::span<const double> Errors() const { return {}; }

    // What the series reaches on each axis: its points that the axes can show (finite, and
    // positive on a logarithmic axis).
    virtual PlotExtent Extent(bool logarithmicX, bool logarithmicY) const;

protected:
    TChartSeries(TChart* chart, SeriesStyle style);

    // Asks the chart to paint again.
    void Changed();

private:
    static std::size_t Index(int index) { return static_cast<std::size_t>(index); }
    const SeriesPoint& At(int index) const { return points.At(Index(index)); }

    TChart* owner;
    SeriesStyle style;
    SeriesPoints points;
    TChartValueList xValues{points, "X", loAscending, &SeriesPoint::x};
    TChartValueList yValues{points, "Y", loNone, &SeriesPoint::y};

    QColor seriesColour{0, 0, 255};
    int lineWidth = 4;
    Qt::PenStyle lineStyle = Qt::SolidLine;
    MarkerStyle marker = MarkerStyle::Square;
    int markerSize = 5;
    QString title;
    bool inLegend = true;
    bool visible = true;
    int layer = 0;
    bool inAutomaticView = true;
};

// The extent of the points within bounds: none for none.
PlotExtent ExtentOf(const std::optional<FiniteBounds>& bounds);

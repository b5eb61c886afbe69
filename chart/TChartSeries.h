#pragma once

#include "chart/SeriesPoints.h"
#include "chart/TChartValueList.h"
#include "platform/PointSeries.h"

#include <QColor>
#include <QObject>

#include <cstdint>
#include <string>

class TChart;

// How a series draws its points: a line through them, or a marker at each.
enum class SeriesStyle { Line, Markers };

// A series of points shown by its chart: X, Y, colour and label kept as parallel sequences in
// ascending X (ties in the order added). Created with the chart that owns and shows it; each
// added point asks the chart to repaint, which it does once the current event is handled.
class TChartSeries : public QObject, public PointSeries {
    Q_OBJECT

public:
    ~TChartSeries() override;

    // Inserts the point after every point with a smaller or equal X and returns its index.
    // The colour is stored as given; kUseSeriesColour means the series colour. Raises
    // EOutOfMemory when memory runs out, leaving the points as they were.
    int AddPoint(double x, double y, const std::string& label, std::uint32_t colour) override;

    int Count() const { return static_cast<int>(points.Count()); }
    double XValue(int index) const { return XValues().Value(index); }
    double YValue(int index) const { return YValues().Value(index); }
    std::uint32_t ValueColor(int index) const { return At(index).colour; }
    // Empty when the point has no label.
    const std::string& Label(int index) const { return points.Label(Index(index)); }
    const TChartValueList& XValues() const { return xValues; }
    const TChartValueList& YValues() const { return yValues; }
    const SeriesPoints& Points() const { return points; }

    // The series does not colour points one by one: line and markers are all clBlue.
    QColor SeriesColor() const { return QColor(0, 0, 255); }
    int LineWidth() const { return 4; }
    SeriesStyle Style() const { return style; }

protected:
    TChartSeries(TChart* chart, SeriesStyle style);

private:
    static std::size_t Index(int index) { return static_cast<std::size_t>(index); }
    const SeriesPoint& At(int index) const { return points.At(Index(index)); }

    TChart* owner;
    SeriesStyle style;
    SeriesPoints points;
    TChartValueList xValues{points, "X", loAscending, &SeriesPoint::x};
    TChartValueList yValues{points, "Y", loNone, &SeriesPoint::y};
};
